#include "app/frame/DesignerStyle.h"

#include <QIcon>

CDesignerStyle::CDesignerStyle(QStyle* base) : QProxyStyle(base) {}

int CDesignerStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                              QStyleHintReturn* returnData) const {
    // The theme's "dialog-ok" stands for the set: a theme that draws it draws the others.
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons &&
        !QIcon::hasThemeIcon(QStringLiteral("dialog-ok")))
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
