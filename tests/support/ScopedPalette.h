// The application's palette changed for a scope, as when the user switches the desktop to
// a dark theme; the destructor puts the palette the test started with back.
#pragma once

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <vector>

class ScopedPalette {
public:
    explicit ScopedPalette(const QPalette& palette) : m_before(QApplication::palette()) {
        QApplication::setPalette(palette);
    }
    ~ScopedPalette() { QApplication::setPalette(m_before); }
    ScopedPalette(const ScopedPalette&) = delete;
    ScopedPalette& operator=(const ScopedPalette&) = delete;

    // A desktop of the usual kind: the style's own light palette.
    static QPalette light() { return QApplication::style()->standardPalette(); }

    // The two kinds of desktop a test tries, by name.
    struct Desktop {
        const char* name;
        QPalette palette;
    };
    static std::vector<Desktop> desktops() { return {{"light", light()}, {"dark", dark()}}; }

    // A dark desktop: light text on dark grounds, a blue highlight, every role derived.
    static QPalette dark() {
        QPalette palette(QColor(0x35, 0x35, 0x35), QColor(0x2a, 0x2a, 0x2a));
        const QColor text(0xe6, 0xe6, 0xe6);
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
            palette.setColor(role, text);
        palette.setColor(QPalette::Base, QColor(0x25, 0x25, 0x25));
        palette.setColor(QPalette::AlternateBase, QColor(0x30, 0x30, 0x30));
        palette.setColor(QPalette::BrightText, Qt::white);
        palette.setColor(QPalette::ToolTipBase, QColor(0x35, 0x35, 0x35));
        palette.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
        palette.setColor(QPalette::HighlightedText, Qt::white);
        palette.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
        return palette;
    }

private:
    QPalette m_before;
};
