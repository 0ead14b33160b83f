// Dialog buttons carry icons only where the desktop's icon theme draws them: a desktop
// whose style asks for icons but has no theme would otherwise get Qt's built-in pixmaps.
#include "app/frame/DesignerStyle.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A desktop style that wants icons on dialog buttons, as the generic X11 one does.
class IconButtonsStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// An icon theme of one folder, holding "dialog-ok" or nothing.
void UseIconTheme(const QTemporaryDir& root, bool drawsDialogOk) {
    const QString theme = root.filePath(QStringLiteral("scratch-theme"));
    QDir().mkpath(theme + QStringLiteral("/scalable"));
    QFile index(theme + QStringLiteral("/index.theme"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=scratch-theme\nDirectories=scalable\n\n"
                "[scalable]\nSize=16\nType=Scalable\nMinSize=8\nMaxSize=512\n");
    index.close();
    if (drawsDialogOk) {
        QFile icon(theme + QStringLiteral("/scalable/dialog-ok.svg"));
        ASSERT_TRUE(icon.open(QIODevice::WriteOnly));
        icon.write("<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                   "<rect width='16' height='16'/></svg>");
    }
    QIcon::setThemeSearchPaths({root.path()});
    QIcon::setThemeName(QStringLiteral("scratch-theme"));
}

TEST(DesignerStyle, DialogButtonsShowIconsOnlyWhenTheIconThemeDrawsThem) {
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    for (const bool themed : {false, true}) {
        SCOPED_TRACE(themed ? "theme draws dialog-ok" : "no such icon in the theme");
        const QTemporaryDir root;
        UseIconTheme(root, themed);
        CDesignerStyle style(new IconButtonsStyle);
        EXPECT_EQ(style.styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons), themed ? 1 : 0);

        // The box asks its style for the hint as it makes its buttons.
        QDialogButtonBox buttons;
        buttons.setStyle(&style);
        buttons.setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->icon().isNull(), !themed);
    }
    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);
}

} // namespace
