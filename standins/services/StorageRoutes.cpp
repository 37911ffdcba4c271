// The storage behind the cells: uploads come with a signed, single-use form instead of a
// token, downloads with a signed, expiring address. Its refusals are HTTP errors, as a storage
// service's are.
#include "services/Blobs.h"
#include "services/CellRecords.h"
#include "services/Routes.h"

namespace Services {
namespace {

// Fetches a text field of the form by name. An absent field ends the upload with 400, while one
// that is present but empty passes and is left to the signer's checks.
std::string RequiredPart(const httplib::Request& request, const std::string& name) {
  if (!request.has_file(name))
    throw Refusal::Unreadable(400, "Missing part \"" + name + "\" of the upload form");
  return request.get_file_value(name).content;
}

}  // namespace

void AddStorageRoutes(httplib::Server& server, ServiceContext& c) {
  server.Post(
      "/storage/upload", Guard([&c](const httplib::Request& request, httplib::Response& response) {
        if (!request.is_multipart_form_data())
          throw Refusal::Unreadable(400, "The upload must be a multipart form");
        const auto file = request.files.find("file");
        // A part sent without a file name counts as missing, so a plain text field called "file"
        // is refused too.
        if (file == request.files.end() || file->second.filename.empty())
          throw Refusal::Unreadable(400, "Missing file part \"file\" of the upload form");
        const std::string& bytes = file->second.content;
        // Everything is checked against the size of the bytes that really arrived, and a refusal
        // throws before anything is stored.
        const UploadGrant grant =
            c.signer.SpendUploadForm(RequiredPart(request, "key"), RequiredPart(request, "policy"),
                                     RequiredPart(request, "signature"), bytes.size(), c.Now());
        c.db.Atomically([&] {
          const auto rows = c.db.Query(
              std::string("SELECT ") + kCellColumns + " FROM cells WHERE id = ? AND player_id = ?",
              {grant.cellId, grant.playerId});
          // The query also asks for the player named in the form, so a cell that is gone and one
          // that belongs to another player get the same refusal.
          if (rows.empty()) throw Refusal::Unreadable(403, "The cell no longer exists");
          const std::string blob = StoreBlob(c.db, bytes);
          c.db.Execute("UPDATE cells SET blob_id = ?, status = 'UPLOADED' WHERE id = ?",
                       {blob, grant.cellId});
          // The row was read before the update, so it still names the previous blob. Deleting
          // comes last, once the cell points to the new one.
          DeleteBlob(c.db, CellBlobId(rows[0]));
        });
        response.status = 204;
      }));

  server.Get(R"(/storage/files/([0-9a-f]+))",
             Guard([&c](const httplib::Request& request, httplib::Response& response) {
               const std::string id = request.matches[1];
               // Checked before the lookup, so that without a valid signature the answer does not
               // tell whether a file exists.
               if (!c.signer.IsDownloadAllowed(id, request.get_param_value("expires"),
                                               request.get_param_value("signature"), c.Now()))
                 throw Refusal::Unreadable(403, "The download address is altered or expired");
               const auto bytes = ReadBlob(c.db, id);
               if (!bytes) throw Refusal::Unreadable(404, "The file no longer exists");
               response.set_content(*bytes, "application/octet-stream");
             }));
}

}  // namespace Services
