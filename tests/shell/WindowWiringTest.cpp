#include "competition/DocumentWindows.h"
#include "matchsheet/LiveShotPicture.h"
#include "shell/WindowWiring.h"

#include <gtest/gtest.h>

// A command whose window was never installed would do nothing in silence: the program's wiring
// fills every entry.
TEST(WindowWiring, EveryWindowTheLowerLayersOpenIsInstalled) {
    const DocumentWindows saved = TheDocumentWindows();
    const auto savedPicture = TheLiveShotPictureFactory();
    TheDocumentWindows() = DocumentWindows();
    TheLiveShotPictureFactory() = nullptr;
    InstallDocumentWindows();
    const DocumentWindows& w = TheDocumentWindows();
    EXPECT_TRUE(bool(w.createPictureWindow));
    EXPECT_TRUE(bool(w.createShootOffDialog));
    EXPECT_TRUE(bool(w.runCompetitionOptions));
    EXPECT_TRUE(bool(w.configureScoringMachine));
    EXPECT_TRUE(bool(w.shotPictureSettings));
    EXPECT_TRUE(bool(w.publish));
    EXPECT_TRUE(bool(TheLiveShotPictureFactory()));
    TheDocumentWindows() = saved;
    TheLiveShotPictureFactory() = savedPicture;
}
