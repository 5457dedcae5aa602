/*
 * Checks path handling as text edits on a CFilePath, plus two static calls that touch the file
 * system. Most tests run a table of inputs through one method and compare the resulting text;
 * changes against a base folder share a helper that also checks the returned flag. The getters
 * that split a path return buffers the caller must free, which Take does. Detach and Attach move
 * ownership of the text out of the path and back.
 */
#include "core/CFilePath.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

using Orvex::Core::CFilePath;

namespace {

// Takes a text returned by a path getter and frees it.
std::string Take(char* text)
{
    // The buffer is released with delete[] once its text has been copied. A null result becomes
    // "<null>", so it cannot pass for the empty text that some rows expect.
    std::unique_ptr<char[]> owned(text);
    return text != nullptr ? std::string(text) : std::string("<null>");
}

/// A path changed against a base folder: what the change returns and the text it leaves.
struct BaseCase
{
    const char* path;
    const char* base;
    bool result;
    const char* expected;
};

// The method under test comes in as a member pointer, so one loop serves all three base-folder
// changes, and N is deduced from the table's length.
template <size_t N>
void ExpectChangesAgainstBase(bool (CFilePath::*change)(const char*), const BaseCase (&cases)[N])
{
    for (const BaseCase& c : cases)
    {
        SCOPED_TRACE(c.path);
        CFilePath path(c.path);
        EXPECT_EQ((path.*change)(c.base), c.result);
        // The text is checked after a false result too, since a refused change may still have
        // normalized the path.
        EXPECT_STREQ(path.GetString(), c.expected);
    }
}

} // namespace

TEST(CFilePath, AppendComponentAddsOneSeparator)
{
    struct Case
    {
        const char* path;
        const char* name;
        const char* expected;
    } cases[] = {
        {"", "b", "b"},  {"a", "b", "a/b"},    {"a/", "b", "a/b"},
        {"a", "", "a/"}, {"a", nullptr, "a/"}, {nullptr, "b", "b"},
    };
    for (const Case& c : cases)
    {
        // The expected text labels the row because it is set in every one, while path is null in
        // the last.
        SCOPED_TRACE(c.expected);
        CFilePath path(c.path);
        path.AppendComponent(c.name);
        EXPECT_STREQ(path.GetString(), c.expected);
    }
}

TEST(CFilePath, NormalizeCollapsesSeparatorsAndKeepsTheEnds)
{
    // Backslashes become slashes and each run of separators shrinks to one, at the ends as well:
    // "a//" becomes "a/", not "a". Segments such as "." and ".." stay, as nothing is resolved.
    struct Case
    {
        const char* path;
        const char* expected;
    } cases[] = {
        {"x\\y", "x/y"},
        {"a//b///c", "a/b/c"},
        {"//a", "/a"},
        {"a/b/", "a/b/"},
        {"file.txt", "file.txt"},
        {"", ""},
        {"/", "/"},
        {"\\\\srv\\\\share", "/srv/share"},
        {"a/./../b", "a/./../b"},
        {"a//", "a/"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        CFilePath path(c.path);
        path.Normalize();
        EXPECT_STREQ(path.GetString(), c.expected);
    }
}

TEST(CFilePath, SplitsIntoFolderNameBaseAndExtension)
{
    // Folder and file name together always give back the path in these rows, because the folder
    // keeps its final separator. Base name and extension need not: "/u.d/v" gives "v" and ".d/v",
    // since the extension is sought in the whole path.
    struct Case
    {
        const char* path;
        const char *directory, *fileName, *baseName, *extension;
    } cases[] = {
        {"/u/v.w", "/u/", "v.w", "v", ".w"},
        {"/u.d/v", "/u.d/", "v", "v", ".d/v"}, // the last '.' of the whole path
        {"v.w", "", "v.w", "v", ".w"},
        {"a/b/", "a/b/", "", "", ""},
        {"a/b.c.d", "a/", "b.c.d", "b.c", ".d"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        const CFilePath path(c.path);
        EXPECT_EQ(Take(path.GetDirectory()), c.directory);
        EXPECT_EQ(Take(path.GetFileName()), c.fileName);
        EXPECT_EQ(Take(path.GetBaseName()), c.baseName);
        EXPECT_EQ(Take(path.GetExtension()), c.extension);
    }
}

TEST(CFilePath, InsertBeforeExtensionUsesTheLastDot)
{
    // Without a dot the path stays as it is. A dot in a folder name counts, so "p.d/q" gets the
    // insertion inside its folder part, by the same last-dot rule as GetExtension.
    struct Case
    {
        const char* path;
        const char* expected;
    } cases[] = {
        {"p/q.r", "p/q_x.r"},
        {"p/q", "p/q"},
        {"p.d/q", "p_x.d/q"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        CFilePath path(c.path);
        path.InsertBeforeExtension("_x");
        EXPECT_STREQ(path.GetString(), c.expected);
    }
}

TEST(CFilePath, MakeRelativeToMatchesWholeFoldersIgnoringCase)
{
    // Path and base are both normalized before matching. "/data/skins//a/b.xml" loses the 11
    // characters of "/Data/Skins" and the separator after them, leaving "a/b.xml". The match must
    // end at a separator with something behind it, so "skinsX" and the base folder itself are
    // refused, the latter with its text normalized. A null base strips just the leading separator.
    const BaseCase cases[] = {
        {"/data/skins//a/b.xml", "/Data/Skins", true, "a/b.xml"},
        {"/Data/Skins/A/B.xml", "/data/skins/", true, "A/B.xml"},
        {"\\data\\skins\\a", "/data//skins", true, "a"},
        {"/data/skinsX/a", "/Data/Skins", false, "/data/skinsX/a"},
        {"/data//skins", "/data/skins", false, "/data/skins"},
        {"", "/data", false, ""},
        {"/x/y", nullptr, true, "x/y"},
    };
    ExpectChangesAgainstBase(&CFilePath::MakeRelativeTo, cases);
}

TEST(CFilePath, MakeRelativeToCaseSensitiveMatchesWholeFoldersLetterForLetter)
{
    // Separators are still unified first, but one letter of different case is enough to refuse the
    // match.
    const BaseCase cases[] = {
        {"/data/skins//a/b.xml", "/data/skins", true, "a/b.xml"},
        {"\\data\\skins\\A", "/data//skins/", true, "A"},
        {"/plug/Ambrel Data/Skins/a.xml", "/plug/Ambrel data", false, "/plug/Ambrel Data/Skins/a.xml"},
        {"/Data/Skins/a", "/data/skins", false, "/Data/Skins/a"},
        {"/data/skinsX/a", "/data/skins", false, "/data/skinsX/a"},
        {"", "/data", false, ""},
    };
    ExpectChangesAgainstBase(&CFilePath::MakeRelativeToCaseSensitive, cases);
}

TEST(CFilePath, MakeAbsolutePrefixesRelativePathsOnly)
{
    // The base is normalized and gets a separator only if it lacks one: "//base/" turns into
    // "/base/" before the old text is added.
    const BaseCase cases[] = {
        {"rel/x", "/base", true, "/base/rel/x"},
        {"rel//x", "//base/", true, "/base/rel//x"}, // the old text is not normalized
        {"", "/base", true, "/base/"},
        {"/abs", "/base", false, "/abs"},
    };
    ExpectChangesAgainstBase(&CFilePath::MakeAbsolute, cases);
}

TEST(CFilePath, DetachHandsOverTheTextAndAttachTakesItBack)
{
    CFilePath path("a/b");
    char* text = path.Detach();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "a/b");
    EXPECT_STREQ(path.GetString(), "");
    // The path owns nothing after the first Detach, so a second gives null, although GetString
    // still returns an empty text.
    EXPECT_EQ(path.Detach(), nullptr);
    // Attach makes the path the owner again, which is why the test never frees the buffer itself.
    path.Attach(text);
    EXPECT_STREQ(path.GetString(), "a/b");
}

TEST(CFilePath, CreatesOneFolderAndTellsWhetherPathsExist)
{
    // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/orvex-path-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const std::string folder = root + "/made";

    EXPECT_FALSE(CFilePath::Exists(folder.c_str()));
    EXPECT_TRUE(CFilePath::CreateDirectory(folder.c_str()));
    EXPECT_TRUE(CFilePath::Exists(folder.c_str()));
    EXPECT_TRUE(CFilePath::CreateDirectory(folder.c_str())); // already there
    struct stat info;
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // Only the last folder is created; a missing parent makes the call fail, and the next check
    // shows that the parent was not made on the way.
    EXPECT_FALSE(CFilePath::CreateDirectory((root + "/missing/child").c_str()));
    EXPECT_FALSE(CFilePath::Exists((root + "/missing").c_str()));

    // rmdir removes empty folders only, so the inner one has to go first.
    rmdir(folder.c_str());
    rmdir(root.c_str());
}
