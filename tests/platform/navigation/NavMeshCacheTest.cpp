/*
 * Checks that a navmesh build leaves a file which the next build of the same level can load, and
 * that a file which does not fit is ignored, built anew and overwritten. BuildAndTrace builds a
 * stage and returns the corners of a few fixed trips; wasLastBuildFromCache then tells where the
 * tiles came from, and ExpectSamePaths compares two builds. The file is matched by a key made from
 * the geometry sources and the build settings. Damaged files are written straight to disk, while
 * well-formed files with bad layers go through NavMeshCache::Write.
 */
#include "platform/navigation/NavMeshCache.h"
#include "platform/store/PlayerPrefs.h"
#include "tests/platform/navigation/NavigationTestStage.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <iterator>
#include <string>

using namespace Engine;
using namespace NavigationTestStage;

namespace {

/// A stage with walls to walk round and a door carved into it at run time.
std::vector<NavMeshSource> WalledStage(float aWallX = 0.0f)
{
    // The first wall leaves a gap at z above 6 and the second at z below -4, so a walk across both
    // has to bend twice. Moving aWallX changes the level data, and with it the cache key, as well
    // as the paths.
    return {Ground(-10, 10, -10, 10), Block(aWallX - 0.5f, aWallX + 0.5f, -10, 6), Block(4, 5, -4, 10)};
}

struct Trip {
    Vector3 from;
    Vector3 to;
};
constexpr Trip kTrips[] = {
    {{-8, 0, -8}, {8, 0, -8}}, // round the first wall's open end
    {{-8, 0, 8}, {8, 0, 8}},   // through both walls' gaps
    {{2, 0, 0}, {-3, 0, -9}},
    {{7, 0, 9}, {-9, 0, 0}},
};

/// Where a layer header keeps its tile column (after its magic and version).
constexpr size_t kTileXOffset = 2 * sizeof(int);

std::string Joined(const ScopedLogCapture& aLog)
{
    std::string text;
    for (const ScopedLogCapture::Line& line : aLog.Lines())
        text += line.text + "\n";
    return text;
}

class NavMeshCacheTest : public NavigationFixture {
protected:
    void SetUp() override
    {
        navigation.SetCacheFile(cacheFile);
        // The obstacle is not one of the build sources, and the key does not cover it: a key taken
        // from the sources and settings alone still opens the file.
        AddObstacle({-5, 1, 0}, {2, 2, 0.5f});
    }
    std::vector<std::vector<Vector3>> BuildAndTrace(const std::vector<NavMeshSource>& aSources)
    {
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(navigation.Build(aSources, SmallStageSettings()));
        std::vector<std::vector<Vector3>> paths;
        for (const Trip& trip : kTrips) {
            paths.emplace_back();
            // The result is not checked here. A trip without a path leaves too few corners, which
            // ExpectSamePaths reports.
            navigation.CalculatePath(trip.from, trip.to, paths.back());
        }
        return paths;
    }
    std::string ReadCache() const
    {
        // Binary mode keeps line-end translation from altering bytes on some platforms. A file
        // that does not exist reads as an empty string.
        std::ifstream file(cacheFile, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    void WriteCache(const std::string& aBytes) const
    {
        // Truncation matters for the shortened files: no tail of the sound file may remain behind
        // them.
        std::ofstream file(cacheFile, std::ios::binary | std::ios::trunc);
        file << aBytes;
    }

    TestSupport::TempDir folder;
    // Initialised from folder, so folder must be declared before it.
    std::filesystem::path cacheFile = folder / "store.sqlite.navmesh";
};

void ExpectSamePaths(const std::vector<std::vector<Vector3>>& aExpected, const std::vector<std::vector<Vector3>>& aActual)
{
    ASSERT_EQ(aExpected.size(), aActual.size());
    for (size_t i = 0; i < aExpected.size(); ++i) {
        // The sizes are asserted before indexing. ASSERT leaves only this function, so the calling
        // test goes on after a failure.
        ASSERT_EQ(aExpected[i].size(), aActual[i].size()) << "trip " << i;
        // Stops two empty paths from counting as equal.
        EXPECT_GE(aExpected[i].size(), 2u) << "trip " << i;
        for (size_t k = 0; k < aExpected[i].size(); ++k)
            EXPECT_EQ(Vector3::Distance(aExpected[i][k], aActual[i][k]), 0.0f) << "trip " << i << " corner " << k;
    }
}

} // namespace

TEST_F(NavMeshCacheTest, AWarmBuildLoadsTheTilesAndFindsTheSamePathsAsAColdOne)
{
    // An empty path turns the cache off, so this build neither reads nor writes a file and serves
    // as the reference.
    navigation.SetCacheFile({});
    const auto uncached = BuildAndTrace(WalledStage());
    EXPECT_FALSE(std::filesystem::exists(cacheFile));

    navigation.SetCacheFile(cacheFile);
    const auto cold = BuildAndTrace(WalledStage());
    EXPECT_FALSE(navigation.wasLastBuildFromCache());
    ASSERT_TRUE(std::filesystem::exists(cacheFile));
    const int tiles = navigation.tileCount();

    const auto warm = BuildAndTrace(WalledStage());
    EXPECT_TRUE(navigation.wasLastBuildFromCache());
    EXPECT_EQ(navigation.tileCount(), tiles);
    EXPECT_TRUE(log.Contains(LogChannel::Info, "(tiles from the cache)"));
    ExpectSamePaths(uncached, cold);
    ExpectSamePaths(cold, warm);
    // The log covers all three builds, so this also shows that a file which simply does not exist
    // yet is not reported as ignored.
    EXPECT_FALSE(log.Contains("ignored"));
}

TEST_F(NavMeshCacheTest, AnUnusableCacheIsBuiltAnewAndRewritten)
{
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> damage;
        const char* problem;
    };
    // Each damage meets a different check. Half a file is still long enough to be examined and is
    // found damaged, whereas ten bytes are too few. Filling with 'x' keeps the size, so only the
    // content gives it away. XOR with a nonzero value is sure to change the byte.
    const Case cases[] = {
        {"cut in half", [](const std::string& aBytes) { return aBytes.substr(0, aBytes.size() / 2); }, "damaged"},
        {"cut to a few bytes", [](const std::string& aBytes) { return aBytes.substr(0, 10); }, "cut short"},
        {"empty", [](const std::string&) { return std::string(); }, "cut short"},
        {"a byte flipped",
         [](std::string aBytes) {
             aBytes[aBytes.size() / 3] = static_cast<char>(aBytes[aBytes.size() / 3] ^ 0x5a);
             return aBytes;
         },
         "damaged"},
        {"another file", [](const std::string& aBytes) { return std::string(aBytes.size(), 'x'); }, "not a navmesh cache"},
        {"another format",
         [](std::string aBytes) {
             // Changes the format number and leaves the rest as it was, so the format check has to
             // speak up before the damage check does.
             aBytes[8] = static_cast<char>(aBytes[8] + 1);
             return aBytes;
         },
         "format"},
    };
    const auto expected = BuildAndTrace(WalledStage());
    const std::string good = ReadCache();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        WriteCache(test.damage(good));
        // Clears the previous case's message, so the one checked below comes from this build.
        log.Clear();
        const auto paths = BuildAndTrace(WalledStage());
        EXPECT_FALSE(navigation.wasLastBuildFromCache());
        EXPECT_TRUE(log.Contains(LogChannel::Info, "navmesh cache " + cacheFile.string() + " ignored (" + test.problem))
            << Joined(log);
        ExpectSamePaths(expected, paths);
        // Byte equality relies on building being repeatable: the same level and settings must
        // always give the same file.
        EXPECT_EQ(ReadCache(), good) << "rewritten as a build makes it";
        BuildAndTrace(WalledStage());
        EXPECT_TRUE(navigation.wasLastBuildFromCache());
    }
}

TEST_F(NavMeshCacheTest, ALayerThatDoesNotFitTheGridIsNeverHandedToDetour)
{
    BuildAndTrace(WalledStage());
    std::vector<NavMeshLayerBlob> layers;
    std::string problem;
    // The settings are those the last build used. Any difference in them or in the sources would
    // give another key, and Read would refuse the file.
    const uint64_t key = NavMeshCache::KeyOf(WalledStage(), navigation.settings());
    ASSERT_TRUE(NavMeshCache::Read(cacheFile, key, layers, problem)) << problem;
    ASSERT_FALSE(layers.empty());
    // A sound file under the right key whose layers lie: one cut short, one moved off the grid.
    std::vector<NavMeshLayerBlob> lying = layers;
    // Write produces a file that is sound as a whole, so the layer's own header is all that can
    // reveal the three absent bytes.
    lying.front().resize(lying.front().size() - 3);
    std::string error;
    ASSERT_TRUE(NavMeshCache::Write(cacheFile, key, lying, error)) << error;
    log.Clear();
    BuildAndTrace(WalledStage());
    EXPECT_FALSE(navigation.wasLastBuildFromCache());
    EXPECT_TRUE(log.Contains("ignored (layer 0 is of a size its header does not give)")) << Joined(log);

    lying = layers;
    // Overwrites one byte of the last layer's tile column, which places it far outside this small
    // stage while its size stays right.
    lying.back()[kTileXOffset] = 100;
    ASSERT_TRUE(NavMeshCache::Write(cacheFile, key, lying, error)) << error;
    log.Clear();
    BuildAndTrace(WalledStage());
    EXPECT_FALSE(navigation.wasLastBuildFromCache());
    EXPECT_TRUE(log.Contains("is off the grid")) << Joined(log);
    // The build before this one replaced the bad file, so this one can load it.
    BuildAndTrace(WalledStage());
    EXPECT_TRUE(navigation.wasLastBuildFromCache());
}

TEST_F(NavMeshCacheTest, ChangedLevelGeometryIsBuiltAnew)
{
    BuildAndTrace(WalledStage());
    std::vector<Vector3> before;
    navigation.CalculatePath(kTrips[0].from, kTrips[0].to, before);

    log.Clear();
    // The same file is used for both levels, so the new build overwrites the tiles of the old one.
    const auto moved = BuildAndTrace(WalledStage(-2.0f));
    EXPECT_FALSE(navigation.wasLastBuildFromCache());
    EXPECT_TRUE(log.Contains("ignored (made from other level data)")) << Joined(log);
    EXPECT_NE(moved[0], before) << "the wall moved, so the way round it did";

    const auto warm = BuildAndTrace(WalledStage(-2.0f));
    EXPECT_TRUE(navigation.wasLastBuildFromCache());
    ExpectSamePaths(moved, warm);

    NavMeshBuildSettings wider = SmallStageSettings();
    // The radius is the only change: geometry that matches is not enough to reuse tiles made for a
    // narrower agent.
    wider.agentRadius = 0.8f;
    log.Clear();
    ASSERT_TRUE(navigation.Build(WalledStage(-2.0f), wider));
    EXPECT_FALSE(navigation.wasLastBuildFromCache()) << "other settings are another key";
}

TEST_F(NavMeshCacheTest, TheDefaultFileLiesBesideAStoreOnDiskAndThereIsNoneInMemory)
{
    // Gives up the file chosen in SetUp and lets the location follow the store from here on.
    navigation.UseCacheFileBesideStore();
    PlayerPrefs::Close();
    EXPECT_TRUE(navigation.cacheFile().empty());
    BuildAndTrace(WalledStage());
    EXPECT_FALSE(navigation.wasLastBuildFromCache());

    ASSERT_TRUE(PlayerPrefs::Open(folder / "game.sqlite"));
    // No call on navigation was made since the store opened, so the path follows the store's
    // current state.
    EXPECT_EQ(navigation.cacheFile(), folder / "game.sqlite.navmesh");
    // The first build writes the file and the second loads it.
    BuildAndTrace(WalledStage());
    BuildAndTrace(WalledStage());
    EXPECT_TRUE(navigation.wasLastBuildFromCache());
    // Closed before the fixture removes its folder, since some platforms refuse to delete a file
    // that is still open.
    PlayerPrefs::Close();
}

TEST_F(NavMeshCacheTest, ACacheThatCannotBeWrittenOnlyWarns)
{
    // The parent folder does not exist and saving does not create it, so the write must fail while
    // the build itself still succeeds.
    navigation.SetCacheFile(folder / "no such folder" / "store.sqlite.navmesh");
    BuildAndTrace(WalledStage());
    EXPECT_TRUE(navigation.isBuilt());
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "[NavigationWorld] navmesh cache not kept: cannot write")) << Joined(log);
    // Counts the entries in the folder: none means that neither a partial file nor the absent
    // subfolder was created.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 0)
        << "no temporary file left behind";
}
