#include "app/DesignerFolders.h"

#include "app/DirectoryPath.h"
#include "app/MigrateCoverDirectories.h"
#include "app/ReportSystemError.h"
#include "app/Strings.h"
#include "app/UiSeam.h"
#include "app/UserFolders.h"
#include "app/session/UserId.h"

#include <QDir>
#include <QFileInfo>

CDesignerFolders CDesignerFolders::Make(const QString& user, CUiSeam& ui) {
    CDesignerFolders folders;
    folders.m_start = QDir::currentPath();
    int error = 0;
    const QString appData = AppDataFolder(&error);
    if (appData.isEmpty()) {
        ReportSystemError(ui, error, Str(Ids::GetAppDataFailed), {error});
        return folders;
    }
    folders.m_data =
        JoinPath(JoinPath(appData, QStringLiteral("TARN-FAX")), QStringLiteral("Quillard"));
    const QString temp = JoinPath(TempFolder(), PrivateTempDirectoryName());
    if (const int code = MakePrivateDirectory(temp)) {
        ReportSystemError(ui, code, Str(Ids::CreateFailed), {temp, code});
        // Another user's folder, or a file in the way: a fresh folder of this process's
        // own, since without one the server's files would land in the start directory.
        const QString fresh = temp + QStringLiteral("-XXXXXX");
        int freshCode = 0;
        folders.m_temporary = MakeFreshPrivateDirectory(fresh, &freshCode);
        folders.m_freshTemporary = !folders.m_temporary.isEmpty();
        if (!folders.m_freshTemporary)
            ReportSystemError(ui, freshCode, Str(Ids::CreateFailed), {fresh, freshCode});
    } else {
        folders.m_temporary = temp;
    }
    folders.SetUpCoverPages(user, ui);
    return folders;
}

void CDesignerFolders::SetUpCoverPages(const QString& user, CUiSeam& ui) {
    if (m_data.isEmpty())
        return;
    // The user id names the folder: one that would lead elsewhere gets none.
    if (const QString problem = UserIdProblem(user); !problem.isEmpty()) {
        m_coverPages.clear();
        ui.MessageBox(problem, MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    const QString covers = CoverPageDirectoryUnder(m_data, user);
    if (const int code = CreateDirectoryPath(covers)) {
        ReportSystemError(ui, code, Str(Ids::CreateFailed), {covers, code});
        return;
    }
    m_coverPages = covers;
    const QString legacy = CoverPageDirectoryUnder(m_start, user);
    if (QFileInfo(legacy).isDir())
        MigrateCoverDirectories(legacy, covers, ui);
}

void CDesignerFolders::RemoveTemporaryImages() const {
    if (m_temporary.isEmpty())
        return;
    // Nobody finds a fresh folder again after this process.
    if (m_freshTemporary) {
        QDir(m_temporary).removeRecursively();
        return;
    }
    QDir temp(m_temporary);
    for (const QString& name : temp.entryList({QStringLiteral("*.tif")}, QDir::Files))
        temp.remove(name);
}
