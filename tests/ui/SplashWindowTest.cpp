// The splash window: the title with the user interface's version, and the rights notice below.

#include "AboutForm.h"
#include "SplashWindow.h"

#include <QLabel>
#include <gtest/gtest.h>

TEST(SplashWindowTest, ShowsTitleVersionAndRightsNotice)
{
    TfrmSplash splash;
    const auto *title = splash.findChild<QLabel *>(QStringLiteral("lblTitle"));
    const auto *rights = splash.findChild<QLabel *>(QStringLiteral("lblRights"));
    ASSERT_TRUE(title && rights);
    EXPECT_EQ(title->text(), QStringLiteral("TRAXOVADOS 5.5.5"));
    EXPECT_EQ(rights->text(), RightsNotice());
    EXPECT_FALSE(RightsNotice().isEmpty());
}
