/*
 * Builds the backend test panel in code and wires it to a Test component on the root. The buttons
 * are bound to the component while the layout is built, and the input fields are looked up by path
 * afterwards. BuildRow is handed over as the row factory, which Test calls once for each cell of a
 * list reply.
 */
#include "backend/Test.h"
#include "backend/views/BackendViews.h"
#include "engine/ui/theme/Layout.h"
#include "engine/ui/theme/LayoutParts.h"

namespace tw {

using namespace engine::layout;
using engine::Object;

namespace {

constexpr float kRowWidth = 860;
constexpr float kLineHeight = 26;

// One row of the cell list: six small lines, filled by TestCell::Setup.
TestCell& BuildRow(Object& list) {
  using namespace engine::layout::parts;
  const engine::Theme& t = engine::Theme::Get();
  // Six lines of 26 plus 8 of margin above and below give a height of 6 * 26 + 16 = 172.
  Object& row = AddChild(list, "Cell", {kRowWidth, 6 * kLineHeight + 16});
  AddSprite(row, t.sprites.row);
  auto& cell = row.Add<TestCell>();
  // Labels and names run in parallel: entry i of both describes the same line, and the loop's 6 is
  // the length of both.
  engine::Ref<engine::Text>* labels[] = {&cell.id,          &cell.hours, &cell.synched,
                                         &cell.dateUpdated, &cell.url,   &cell.checksum};
  const char* names[] = {"ID", "Hours", "Synched", "Date", "URL", "Checksum"};
  engine::TextStyle style = t.Style(engine::TextRole::Small);
  // Without wrapping, a long URL stays on its own line of 26 instead of running into the next.
  style.wrap = false;
  for (int i = 0; i < 6; ++i) {
    Object& line = row.AddChild(names[i]);
    PinAt(line, {0, 1}, {kRowWidth - 32, kLineHeight}, {16, -8 - i * kLineHeight});
    *labels[i] = &AddText(line, "", style, engine::TextAnchor::MiddleLeft);
  }
  return cell;
}

}  // namespace

Test& BuildBackendTestPanel(Object& root) {
  auto& panel = root.Add<Test>();
  constexpr float kField = 400;
  Object& shown = Panel(
      root, PanelOptions{.width = 940, .dimBehind = false}, Title("_BACKEND_TEST_TITLE"),
      Column("Functions",
             Row("Upload", InputBox("CellIdUpload", "_BACKEND_TEST_CELL_ID").Width(kField),
                 InputBox("CellPathUpload", "_BACKEND_TEST_FILE").Width(kField)),
             Row("Download", InputBox("CellIdDownload", "_BACKEND_TEST_CELL_ID").Width(kField),
                 InputBox("CellPathDownload", "_BACKEND_TEST_DESTINATION").Width(kField)),
             Row("Buttons", Button("List", "_BACKEND_TEST_LIST", panel, &Test::GetSaveList),
                 Button("UploadSave", "_BACKEND_TEST_UPLOAD", panel, &Test::UploadSave),
                 Button("DownloadSave", "_BACKEND_TEST_DOWNLOAD", panel, &Test::DownloadSave),
                 Button("SocialSignIn", "_BACKEND_TEST_SOCIAL", panel, &Test::LoginFacebook,
                        ButtonLook{.kind = engine::ButtonKind::Secondary}))),
      ScrollList("Cells", 200));
  // Only the "Functions" column is handed over, so the signed-out dimming does not touch the list
  // of cells beside it.
  panel.functionPanel = shown.Find("Functions");
  panel.cellContent = ScrollContent(*shown.Find("Cells"));
  // The paths repeat the names given to the column, rows and boxes above. Change both together,
  // because the found object is used directly.
  auto field = [&](const char* path) { return shown.Find(path)->Get<engine::InputField>(); };
  panel.cellIdUpload = field("Functions/Upload/CellIdUpload");
  panel.cellPathUpload = field("Functions/Upload/CellPathUpload");
  panel.cellIdDownload = field("Functions/Download/CellIdDownload");
  panel.cellPathDownload = field("Functions/Download/CellPathDownload");
  panel.testCell = BuildRow;
  return panel;
}

}  // namespace tw
