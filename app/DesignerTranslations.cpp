/*
 * Loads Qt's catalogue and the designer's own for one locale and installs each one that loads; the
 * destructor takes out just those that were installed.
 */
#include "app/DesignerTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace {

// Where qt_add_translations places the compiled catalogues among the resources.
constexpr char kDesignerCatalogues[] = ":/i18n";

} // namespace

CDesignerTranslations::CDesignerTranslations(const QLocale& locale) {
    if (m_qt.load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        m_qtInstalled = QCoreApplication::installTranslator(&m_qt);
    // Installed after Qt's, because Qt asks the translator installed last first: where both have
    // an entry, the designer's text wins.
    if (m_designer.load(locale, QStringLiteral("quillard"), QStringLiteral("_"),
                        QString::fromLatin1(kDesignerCatalogues)))
        m_designerInstalled = QCoreApplication::installTranslator(&m_designer);
}

CDesignerTranslations::~CDesignerTranslations() {
    if (m_designerInstalled)
        QCoreApplication::removeTranslator(&m_designer);
    if (m_qtInstalled)
        QCoreApplication::removeTranslator(&m_qt);
}
