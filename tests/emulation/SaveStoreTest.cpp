// The second slot store, its path helpers and the gzip packing: the layout on disk, the slot table
// in the settings, saving a running game into a slot and what a failure leaves behind.
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "emulation/Compressor.h"
#include "emulation/SaveGameUtils.h"
#include "emulation/SaveManager.h"
#include "emulation/SessionFixture.h"
#include "support/FileBytes.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

// A play session that also has the slot store. The store sits in the persistent scene, so it
// outlives the change from "Game" to "MainMenu" and can still be asked to save after the driver is
// gone.
class SaveStore : public Session {
 protected:
  SaveStore() {
    rt->scenes().persistentScene().CreateRoot("SaveManager").Add<SaveManager>();
    rt.Frame();  // its start reads the slot table
  }
  SaveManager& store() { return *SaveManager::instance(); }
  platform::SettingsStore& settings() { return *device.fake.device().settings; }
  // The slot number serves as both folder and file name, so Slot(2) ends in save/ombrisk/2/2.sav.
  std::string Slot(int i) {
    return SaveGameUtils::GetFullFilePath(std::to_string(i), SaveGameUtils::RomIndex::Ombrisk, i);
  }
};

TEST_F(SaveStore, PathsFollowTheLayoutAndOnlyTheNamesEndingChanges) {
  const std::string root = device.Root().string();
  EXPECT_EQ(SaveGameUtils::SaveDir(), root + "/save/");
  EXPECT_EQ(Slot(2), root + "/save/ombrisk/2/2.sav");
  EXPECT_EQ(SaveGameUtils::GetFullFilePath("2.sav", SaveGameUtils::RomIndex::Ombrisk, 2),
            root + "/save/ombrisk/2/2.sav");
  EXPECT_EQ(SaveGameUtils::GetFullFilePath("x", SaveGameUtils::RomIndex::Ombrisk),
            root + "/save/ombrisk/x.sav");
  // 7 names no cartridge in the enum; the lookup answers with an empty name instead of failing.
  EXPECT_EQ(SaveGameUtils::GetGameNameForRomIndex(static_cast<SaveGameUtils::RomIndex>(7)), "");
  struct Case {
    const char* path;
    const char* from;
    const char* to;
    std::optional<std::string> expected;
  };
  // Only the end of the last path component counts. A folder that contains or ends in the same
  // letters is left alone, a file without the ending gives nullopt, and so does a name that is
  // nothing but the ending, since no name would remain.
  const Case cases[] = {
      {"a/b.sav.gz", ".gz", "", "a/b.sav"},
      {"x.gz.d/b.sav.gz", ".gz", "", "x.gz.d/b.sav"},
      {"my.sav.d/0.sav", ".sav", ".png", "my.sav.d/0.png"},
      {"a.gz/b.sav", ".gz", "", std::nullopt},
      {"dir/.gz", ".gz", "", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SaveGameUtils::ReplaceEnding(c.path, c.from, c.to), c.expected) << c.path;
  // Empty entries must survive both directions, because an entry's position is its slot number:
  // dropping the middle one would turn slot 2 into slot 1.
  EXPECT_EQ(SaveGameUtils::StringArrayDeserialize("a\n\nc"),
            (std::vector<std::string>{"a", "", "c"}));
  EXPECT_EQ(SaveGameUtils::StringArraySerialize({"a", "", "c"}), "a\n\nc");
  EXPECT_FALSE(SaveGameUtils::DeleteFile(root + "/none"));
  WriteBytes(root + "/save/ombrisk/loose.sav", "x");
  WriteBytes(root + "/save/ombrisk/0/0.sav", "x");
  // Only files directly in the cartridge's folder are listed; 0/0.sav lies one level deeper and is
  // left out.
  EXPECT_EQ(SaveGameUtils::GetSaveFilesPath(SaveGameUtils::RomIndex::Ombrisk),
            std::vector<std::string>{root + "/save/ombrisk/loose.sav"});
  EXPECT_TRUE(SaveGameUtils::GetFileModifyDate(root + "/save/ombrisk/loose.sav").has_value());
  EXPECT_EQ(SaveGameUtils::GetFileSize(root + "/save/ombrisk/loose.sav"), 1);
}

TEST_F(SaveStore, TheSlotTableForgetsFilesThatAreGone) {
  WriteBytes(Slot(0), "zero");
  WriteBytes(SaveGameUtils::ReplaceEnding(Slot(0), ".sav", ".png").value(), "png");
  WriteBytes(Slot(2), "two");
  // The empty middle line is slot 1, so the second path lands in slot 2.
  ASSERT_TRUE(settings().SetString("slots_key", Slot(0) + "\n\n" + Slot(2)).ok());
  store().LoadFilePathFromPref();
  EXPECT_EQ(store().SlotFilePaths()[1], "");
  EXPECT_EQ(store().FilepathToSlot(Slot(2)), 2);
  EXPECT_EQ(store().FilepathToSlot("elsewhere"), -1);
  // Removed behind the store's back, after the table was loaded. The count has to look at the disk
  // again, which leaves slot 0 as the one save.
  fs::remove(Slot(2));
  EXPECT_EQ(store().NumberOfSaves(), 1);
  EXPECT_EQ(store().SlotFilePaths()[2], "");

  EXPECT_TRUE(store().DeleteSlot(1));  // nothing there
  EXPECT_TRUE(store().DeleteSlot(0));
  EXPECT_FALSE(fs::exists(Slot(0)));
  EXPECT_FALSE(fs::exists(SaveGameUtils::ReplaceEnding(Slot(0), ".sav", ".png").value()));
  store().SaveFilePathToPref();
  // Three empty slots joined by two newlines. The "?" default tells a stored empty table from a
  // key that was not written.
  EXPECT_EQ(settings().GetString("slots_key", "?"), "\n\n");
}

TEST_F(SaveStore, ASlotSaveReplacesTheOldOneOnlyWhenTheNewOneIsWhole) {
  CindralManager* driver = Play();
  ASSERT_NE(driver, nullptr);
  ASSERT_EQ(store().cindralManager.get(), driver);  // handed over as the driver woke
  // The core runs on its own thread in real time, so real time has to pass before there is a
  // running game to save.
  RunFor(0.3);

  std::optional<bool> reported;
  EXPECT_TRUE(store().SaveSlot(1, [&](bool ok) { reported = ok; }));
  EXPECT_EQ(reported, true);
  const std::string first = ReadBytes(Slot(1));
  ASSERT_FALSE(first.empty());
  // Slot 0 is empty, slot 1 holds the path and slot 2 is empty, hence one newline on either side.
  EXPECT_EQ(settings().GetString("slots_key", ""), "\n" + Slot(1) + "\n");
  EXPECT_EQ(store().LastSaveSlot(), 1);
  EXPECT_TRUE(store().SaveScreenshot(Slot(1)));
  const fs::path shot = SaveGameUtils::ReplaceEnding(Slot(1), ".sav", ".png").value();
  // A PNG file opens with one non-text byte followed by these three letters, so the check starts
  // at offset 1.
  EXPECT_EQ(ReadBytes(shot).substr(1, 3), "PNG");

  // A write that cannot happen (the place of the new file is taken) keeps the old save whole.
  fs::create_directories(Slot(1) + ".new/blocked");
  // Cleared so that the true left by the first save can't pass for a report from this one.
  reported.reset();
  EXPECT_FALSE(store().SaveSlot(1, [&](bool ok) { reported = ok; }));
  EXPECT_EQ(reported, false);
  EXPECT_EQ(ReadBytes(Slot(1)), first);
  // The picture goes only when its save is replaced; after a failed save it still shows the state
  // on disk.
  EXPECT_TRUE(fs::exists(shot));
  EXPECT_EQ(store().SlotFilePaths()[1], Slot(1));

  // Frees the name of the temporary file, so the next save can be written beside the old one and
  // take its place.
  fs::remove_all(Slot(1) + ".new");
  RunFor(0.2);
  EXPECT_TRUE(store().SaveSlot(1, nullptr));
  EXPECT_FALSE(fs::exists(shot));  // it showed the old state
  // Unloading "Game" ends the driver, while the store stays and must refuse without touching a
  // dead session.
  Leave();
  EXPECT_FALSE(store().SaveSlot(0, nullptr));  // no session to save
}

TEST_F(SaveStore, PackingRoundTripsAndABadArchiveLeavesItsTargetAlone) {
  // The folder name has ".gz" in it too, so stripping the first match instead of the ending would
  // send the output to the wrong place.
  const fs::path dir = device.Root() / "pack.gz.d";
  std::string bytes;
  // 7 and 251 share no factor, so the bytes run through every value from 0 to 250 before
  // repeating. Zero bytes and line ends are among them, which text handling would damage.
  for (int i = 0; i < 20000; ++i) bytes += static_cast<char>(i * 7 % 251);
  WriteBytes(dir / "b.sav", bytes);
  ASSERT_TRUE(Compressor::Compress((dir / "b.sav").string()));
  ASSERT_TRUE(fs::exists(dir / "b.sav.gz"));
  // With the original gone, the bytes compared below can only come from the archive.
  fs::remove(dir / "b.sav");
  ASSERT_TRUE(Compressor::Decompress((dir / "b.sav.gz").string()));
  EXPECT_EQ(ReadBytes(dir / "b.sav"), bytes);
  EXPECT_TRUE(fs::exists(dir / "b.sav.gz"));

  // Cut short, not gzip at all, or not named .gz: refused, and the old file stays as it was.
  const std::string packed = ReadBytes(dir / "b.sav.gz");
  WriteBytes(dir / "b.sav", "old");
  // The first half still has a valid gzip header and fails only when the data runs out, after some
  // output may have been unpacked. "plain" has no header at all; zlib's own reader would pass such
  // bytes through unchanged, so it has to be refused explicitly.
  for (const std::string& bad : {packed.substr(0, packed.size() / 2), std::string("plain")}) {
    WriteBytes(dir / "b.sav.gz", bad);
    EXPECT_FALSE(Compressor::Decompress((dir / "b.sav.gz").string()));
    EXPECT_EQ(ReadBytes(dir / "b.sav"), "old");
    // Nothing half unpacked may stay behind under the temporary name.
    EXPECT_FALSE(fs::exists(dir / "b.sav.part"));
  }
  EXPECT_FALSE(Compressor::Decompress((dir / "b.sav").string()));
  EXPECT_FALSE(Compressor::Compress((dir / "missing").string()));

  // An archive that unpacks past the bound is refused before it fills the disk.
  {
    gzFile out = gzopen((dir / "big.sav.gz").c_str(), "wb9");
    ASSERT_NE(out, nullptr);
    const std::vector<char> zeros(1 << 20, 0);
    // Adds one mebibyte of zeros at a time until the total is past the bound. Zeros pack so
    // tightly that the archive itself stays small on disk.
    for (uint64_t written = 0; written <= Compressor::kMaxUnpackedBytes; written += zeros.size())
      ASSERT_EQ(gzwrite(out, zeros.data(), static_cast<unsigned>(zeros.size())),
                static_cast<int>(zeros.size()));
    // Closing writes the last block and the trailer. Without it the archive would be refused for
    // being cut short, not for its size.
    gzclose(out);
  }
  EXPECT_FALSE(Compressor::Decompress((dir / "big.sav.gz").string()));
  EXPECT_FALSE(fs::exists(dir / "big.sav"));
}

}  // namespace
}  // namespace tw::test
