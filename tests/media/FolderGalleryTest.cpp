// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/Texture.h"
#include "platform/desktop/FolderGallery.h"
#include "tests/media/MediaTestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using mediatest::ReadFile;
using mediatest::TempDir;

// Gives each test its own temporary folder, log and gallery. The pictures folder is only a path at
// this point, so a test that saves without creating it also checks that SaveImage makes the
// missing folders.
class FolderGalleryTest : public ::testing::Test {
protected:
    FolderGalleryTest() : pictures(temp.Path() / "Pictures"), gallery(pictures, log) {
        picture.SetPixels(72, 51, mediatest::Gradient(72, 51));
    }

    // Looks at one level only and throws if the folder is missing. Directory order is unspecified,
    // so whole lists are compared only where a single entry is expected.
    std::vector<fs::path> FilesIn(const fs::path& dir) {
        std::vector<fs::path> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
        return names;
    }

    // Members are initialised in the order declared here: the pictures path is built from temp,
    // and the gallery takes both the path and the log, so it must come after them.
    TempDir temp;
    fs::path pictures;
    Log log;
    FolderGallery gallery;
    // The 1 x 1 size is a placeholder; the constructor's SetPixels call resizes it to 72 x 51.
    Texture picture{1, 1};
};

// The album is itself called Pictures, hence the doubled folder in the path. Only the size of the
// decoded image is compared, because JPEG does not keep pixels exactly. The logged path is
// relative to the pictures folder.
TEST_F(FolderGalleryTest, WritesAJpegNamedAfterTheLevelIntoTheAlbumFolder) {
    ASSERT_TRUE(gallery.SaveImage(picture, "vok_level_7", "Pictures", "jpg"));
    const fs::path file = pictures / "Pictures" / "vok_level_7.jpg";
    ASSERT_TRUE(fs::is_regular_file(file));
    DecodedImage saved = ImageCodec::Decode(ReadFile(file));
    EXPECT_EQ(saved.width, 72);
    EXPECT_EQ(saved.height, 51);
    EXPECT_EQ(FilesIn(pictures / "Pictures"), std::vector<fs::path>{"vok_level_7.jpg"});
    EXPECT_EQ(log.TraceOf("gallery"), std::vector<std::string>{"saved Pictures/vok_level_7.jpg"});
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(FolderGalleryTest, ReplacesAnExistingFileWholeAndLeavesNoTemporaryFiles) {
    fs::create_directories(pictures / "Pictures");
    const fs::path file = pictures / "Pictures" / "vok_level_7.jpg";
    mediatest::WriteFile(file, "an older picture, much shorter than a JPEG");
    // Someone still reading the old file keeps the old content: the new one is renamed over
    // it, not written into it.
    std::ifstream reader(file, std::ios::binary);

    ASSERT_TRUE(gallery.SaveImage(picture, "vok_level_7", "Pictures", "jpg"));
    EXPECT_EQ(ImageCodec::Decode(ReadFile(file)).width, 72);
    EXPECT_EQ(FilesIn(pictures / "Pictures"), std::vector<fs::path>{"vok_level_7.jpg"});
    // The stream was opened before the save but is read only now, so this text comes from the old
    // file after its name has passed to the new one.
    std::string old((std::istreambuf_iterator<char>(reader)), std::istreambuf_iterator<char>());
    EXPECT_EQ(old, "an older picture, much shorter than a JPEG");

    // A smaller picture makes the second replacement visible in the decoded width. The type is
    // also used as the extension, so saving as "jpeg" adds a second file beside the .jpg one.
    picture.SetPixels(10, 10, mediatest::Gradient(10, 10));
    ASSERT_TRUE(gallery.SaveImage(picture, "vok_level_7", "Pictures", "jpeg"));
    ASSERT_TRUE(gallery.SaveImage(picture, "vok_level_7", "Pictures", "jpg"));
    EXPECT_EQ(ImageCodec::Decode(ReadFile(file)).width, 10);
    EXPECT_EQ(FilesIn(pictures / "Pictures").size(), 2u) << "jpg and jpeg, no leftovers";
}

TEST_F(FolderGalleryTest, RefusesNamesThatLeaveThePicturesFolder) {
    struct Case {
        std::string fileName, album, fileType;
    };
    // File name, album and type are each tried with bad values while the other two stay valid. The
    // explicit length 3 keeps the zero byte inside the name; without it the string would end at
    // "a", an acceptable name.
    const Case cases[] = {
        {"../x", "Pictures", "jpg"},
        {"a/b", "Pictures", "jpg"},
        {"/abs", "Pictures", "jpg"},
        {"", "Pictures", "jpg"},
        {"..", "Pictures", "jpg"},
        {".", "Pictures", "jpg"},
        {"a\\b", "Pictures", "jpg"},
        {std::string("a\0b", 3), "Pictures", "jpg"},
        {"x", "../..", "jpg"},
        {"x", "..", "jpg"},
        {"x", "", "jpg"},
        {"x", "/tmp", "jpg"},
        {"x", "Pictures", "png"},
        {"x", "Pictures", "/jpg"},
        {"x", "Pictures", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.fileName + "' in '" + c.album + "' as '" + c.fileType + "'");
        // Cleared for each case so that exactly one error can be demanded per refusal.
        log.Clear();
        EXPECT_FALSE(gallery.SaveImage(picture, c.fileName, c.album, c.fileType));
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.TraceOf("gallery").empty());
    }
    // Nothing at all was written, anywhere under the temporary folder.
    std::size_t files = 0;
    // Adds 1 for a regular file and 0 for anything else, so a leftover empty folder would not fail
    // the test.
    for (const auto& e : fs::recursive_directory_iterator(temp.Path()))
        files += e.is_regular_file();
    EXPECT_EQ(files, 0u);
}

// What counts is where the album link leads, not where it lies: both links sit in the pictures
// folder, but Inside resolves to Real and Outside to a sibling of the pictures folder.
TEST_F(FolderGalleryTest, FollowsAnAlbumSymlinkOnlyWhileItStaysInside) {
    fs::create_directories(pictures / "Real");
    fs::create_directories(temp.Path() / "Elsewhere");
    fs::create_directory_symlink(pictures / "Real", pictures / "Inside");
    fs::create_directory_symlink(temp.Path() / "Elsewhere", pictures / "Outside");

    EXPECT_TRUE(gallery.SaveImage(picture, "a", "Inside", "jpg"));
    EXPECT_TRUE(fs::is_regular_file(pictures / "Real" / "a.jpg"));

    // A file name that is a symlink to a file outside is replaced, never written through.
    mediatest::WriteFile(temp.Path() / "Elsewhere" / "keep.jpg", "not to be overwritten");
    fs::create_symlink(temp.Path() / "Elsewhere" / "keep.jpg", pictures / "Real" / "c.jpg");
    EXPECT_TRUE(gallery.SaveImage(picture, "c", "Real", "jpg"));
    EXPECT_FALSE(fs::is_symlink(pictures / "Real" / "c.jpg"));
    EXPECT_EQ(ImageCodec::Decode(ReadFile(pictures / "Real" / "c.jpg")).width, 72);
    // The text written above is 21 characters long, so an unchanged size shows that the JPEG did
    // not go through the link.
    EXPECT_EQ(ReadFile(temp.Path() / "Elsewhere" / "keep.jpg").size(), 21u);
    // Removed so that the emptiness check below can show that the refused save wrote nothing
    // there.
    fs::remove(temp.Path() / "Elsewhere" / "keep.jpg");

    EXPECT_FALSE(gallery.SaveImage(picture, "b", "Outside", "jpg"));
    EXPECT_TRUE(fs::is_empty(temp.Path() / "Elsewhere"));
    EXPECT_TRUE(log.Contains("Outside/b.jpg"));
    EXPECT_TRUE(log.Contains("outside the pictures folder"));
}

// Blocks the save at three levels in turn, the album folder, the target file and the pictures
// folder, and then passes a picture without pixels. Each must end in a logged error and false, not
// in an exception.
TEST_F(FolderGalleryTest, AFileSystemFailureIsLoggedWithTheFileAndReturnsFalse) {
    fs::create_directories(pictures);
    mediatest::WriteFile(pictures / "Pictures", "a regular file where the album should be");
    EXPECT_FALSE(gallery.SaveImage(picture, "vok_level_3", "Pictures", "jpg"));
    EXPECT_TRUE(log.Contains("Pictures/vok_level_3.jpg"));

    // The target name taken by a folder: the rename fails and the temporary file goes.
    fs::create_directories(pictures / "Album" / "vok_level_4.jpg");
    log.Clear();
    EXPECT_FALSE(gallery.SaveImage(picture, "vok_level_4", "Album", "jpg"));
    EXPECT_TRUE(log.Contains("Album/vok_level_4.jpg"));
    // The one entry left is the folder created above under the target's name.
    EXPECT_EQ(FilesIn(pictures / "Album"), std::vector<fs::path>{"vok_level_4.jpg"});

    // The pictures folder itself cannot be made: its parent is a file.
    mediatest::WriteFile(temp.Path() / "file", "x");
    // Constructing a gallery on an impossible path succeeds; the failure appears only when an
    // image is saved.
    FolderGallery blocked(temp.Path() / "file" / "Pictures", log);
    log.Clear();
    EXPECT_FALSE(blocked.SaveImage(picture, "vok_level_5", "Pictures", "jpg"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);

    log.Clear();
    // The Album folder exists and the name is valid, so the 0 x 0 picture is the only reason for
    // this save to fail.
    EXPECT_FALSE(gallery.SaveImage(Texture(0, 0), "empty", "Album", "jpg"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace engine
