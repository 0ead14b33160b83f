// The folders the designer works in, made once at start-up: the start folder (where the
// program was started; older installations kept cover pages below it), the data folder
// under the user's application data, the temporary folder for the server's images and
// previews, and the current user's cover page folder, made again when another user takes
// over. A folder that could not be made is empty. The application object owns the one
// instance; the parts read it through a const reference.
#pragma once

#include <QString>

class CUiSeam;

class CDesignerFolders {
public:
    // Finds or makes every folder for user; each failure is shown through ui.
    static CDesignerFolders Make(const QString& user, CUiSeam& ui);

    const QString& Start() const { return m_start; }
    const QString& Data() const { return m_data; }
    const QString& Temporary() const { return m_temporary; }
    const QString& CoverPages() const { return m_coverPages; }

    // Makes user's cover page folder under the data folder and moves the one below the
    // start folder into it; a user id that would lead elsewhere gets none.
    void SetUpCoverPages(const QString& user, CUiSeam& ui);
    // Removes the server's images from the temporary folder, or the whole folder when it
    // was made for this process alone.
    void RemoveTemporaryImages() const;

private:
    QString m_start;
    QString m_data;
    QString m_temporary;
    bool m_freshTemporary = false; // made for this process alone, removed at exit
    QString m_coverPages;
};
