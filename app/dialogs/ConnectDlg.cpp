/*
 * Builds a three-edit login form in code and hands its contents back as CConnectValues. OK runs
 * accept(), which lets the dialog close only when UserIdProblem finds nothing wrong with the user
 * id; the password and host are not checked there. The caller reads Values() once after that,
 * since reading empties the password edit.
 */
#include "app/dialogs/ConnectDlg.h"

#include "app/Strings.h"
#include "app/dialogs/CodePageInput.h"
#include "app/frame/HelpViewer.h"
#include "app/session/PasswordHash.h"
#include "app/session/UserId.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CConnectDlg::CConnectDlg(const QString& user, const QString& host, QWidget* parent)
    : QDialog(parent), m_user(new QLineEdit(user, this)), m_password(new QLineEdit(this)),
      m_host(new QLineEdit(host, this)) {
    setWindowTitle(Str(Ids::ConnectCaption));
    setObjectName(QStringLiteral("IDD_%1").arg(DialogId));
    m_user->setObjectName(QString::number(UserControl));
    m_password->setObjectName(QString::number(PasswordControl));
    m_password->setEchoMode(QLineEdit::Password);
    m_host->setObjectName(QString::number(HostControl));

    auto* form = new QFormLayout;
    form->addRow(Str(Ids::ConnectUserLabel), m_user);
    form->addRow(Str(Ids::ConnectPasswordLabel), m_password);
    form->addRow(Str(Ids::ConnectHostLabel), m_host);

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(Str(Ids::ButtonOk));
    ok->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText(Str(Ids::ButtonCancel));
    QPushButton* help = buttons->button(QDialogButtonBox::Help);
    help->setText(Str(Ids::ButtonHelp));
    // QDialog::accept is virtual, so this connection still runs the check in CConnectDlg::accept.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpTopic(HelpTopic, this); });

    for (QLineEdit* edit : {m_user, m_password, m_host})
        RefuseOutsideCodePage(edit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    m_user->setFocus();
}

void CConnectDlg::accept() {
    // The user id becomes a folder name: a bad one keeps the dialog open on it.
    const QString problem = UserIdProblem(m_user->text());
    if (!problem.isEmpty()) {
        m_user->setFocus();
        // With the whole id selected, the next key typed replaces it.
        m_user->selectAll();
        ShowInputProblem(m_user, problem);
        return;
    }
    QDialog::accept();
}

CConnectValues CConnectDlg::Values() {
    // The hash is taken before the clear below, so the typed password does not stay in the edit. A
    // second call would return the hash of an empty text with the same user and host.
    CConnectValues values{m_user->text(), m_host->text(), HashPassword(m_password->text())};
    m_password->clear();
    return values;
}
