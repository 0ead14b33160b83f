// The Connect dialog (object name IDD_158): user id, password (hidden) and server. On OK it gives
// the user, the host name and the hash of the typed password. A character outside the code
// page is refused as it is typed, and OK keeps the dialog open on a user id that cannot
// name a folder.
#pragma once

#include "app/UiSeam.h"

#include <QDialog>

class QLineEdit;

class CConnectDlg : public QDialog {
    Q_OBJECT
public:
    enum : int {
        DialogId = 158,
        UserControl = 1010,
        PasswordControl = 1011,
        HostControl = 1013,
        HelpTopic = 3,
    };

    CConnectDlg(const QString& user, const QString& host, QWidget* parent = nullptr);

    // The values read back after OK; the password is hashed here and its edit cleared.
    CConnectValues Values();

    void accept() override;

    QLineEdit* UserEdit() const { return m_user; }
    QLineEdit* PasswordEdit() const { return m_password; }
    QLineEdit* HostEdit() const { return m_host; }

private:
    QLineEdit* m_user;
    QLineEdit* m_password;
    QLineEdit* m_host;
};
