// CDesignerTranslations: the translators of one locale, installed for as long as the
// object lives. Qt's own texts (standard buttons, file and print dialogs) come from Qt's
// translation folder; the designer's come from the catalogues built into the program.
// A locale without a catalogue leaves the texts as the designer writes them.
#pragma once

#include <QLocale>
#include <QTranslator>

class CDesignerTranslations {
public:
    explicit CDesignerTranslations(const QLocale& locale);
    ~CDesignerTranslations();
    CDesignerTranslations(const CDesignerTranslations&) = delete;
    CDesignerTranslations& operator=(const CDesignerTranslations&) = delete;

    // Whether the designer's own texts are translated for the locale.
    bool TranslatesDesigner() const { return m_designerInstalled; }

private:
    QTranslator m_qt;
    QTranslator m_designer;
    bool m_qtInstalled = false;
    bool m_designerInstalled = false;
};
