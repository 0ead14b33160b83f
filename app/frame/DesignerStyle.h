// CDesignerStyle: the desktop's widget style, except that dialog buttons show icons only
// where the desktop's icon theme draws them. Without a theme Qt falls back to its own
// built-in pixmaps on OK, Cancel, Apply and Help, which look decades out of place.
#pragma once

#include <QProxyStyle>

class CDesignerStyle : public QProxyStyle {
public:
    // Takes over the style given (or the desktop's own when none is).
    explicit CDesignerStyle(QStyle* base = nullptr);

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};
