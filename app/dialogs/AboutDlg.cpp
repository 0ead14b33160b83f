/*
 * Fills the generated form with an icon and a version text made from a string resource and the
 * build's version macro.
 */
#include "app/dialogs/AboutDlg.h"

#include "app/Strings.h"
#include "ui_AboutDlg.h"

#include <QIcon>
#include <QStyle>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::CAboutDlg>()) {
    m_ui->setupUi(this);
    // The style's information icon is the fallback when the theme has none.
    const QIcon icon = QIcon::fromTheme(QStringLiteral("help-about"),
                                        style()->standardIcon(QStyle::SP_MessageBoxInformation));
    m_ui->iconLabel->setPixmap(icon.pixmap(32, 32));
    m_ui->versionLabel->setText(VersionText());
}

CAboutDlg::~CAboutDlg() = default;

QString CAboutDlg::VersionText() {
    return StrF(Ids::AboutVersion, {QStringLiteral(QUILLARD_VERSION)});
}
