// quillard: the cover page designer of the Tarn fax server.
#include "app/DesignerMain.h"
#include "app/DesignerTranslations.h"
#include "app/InformationOptions.h"
#include "app/QuillardCommandLineInfo.h"
#include "app/frame/DesignerStyle.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char* argv[]) {
    if (const auto status = RunInformationOption(argc, argv))
        return *status;
    // Qt takes its own options (-platform and the like) out of argv here.
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillard"));
    // Lets the desktop match the window to the installed desktop entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral("org.tarn.Quillard"));
    // Over the style Qt chose (the desktop's, or the one -style names).
    QApplication::setStyle(
        new CDesignerStyle(QStyleFactory::create(QApplication::style()->name())));
    // Before the first window, so that every text is made in the user's language.
    const CDesignerTranslations translations{QLocale()};

    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    CQuillardCommandLineInfo::WipePasswords(argc, argv);

    return RunDesigner(arguments);
}
