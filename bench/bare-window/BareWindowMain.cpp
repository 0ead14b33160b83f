// The floor of the start-up benchmark: a plain Qt main window holding the designer's main
// menu (the same menus, items, texts and keys, built from the same command table) and
// nothing else. It says it is up the way the designer does (QUILLARD_SHOWN_FD).
#include "app/commands/CommandTable.h"
#include "app/frame/FirstPaint.h"
#include "app/frame/MenuLayout.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

QAction* NewAction(int id, QObject* parent) {
    auto* action = new QAction(parent);
    if (const CCommandSpec* spec = FindCommandSpec(id)) {
        action->setText(CommandText(spec->text));
        if (spec->keys)
            action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(spec->keys),
                                                              QKeySequence::PortableText));
        action->setStatusTip(CommandStatusTip(*spec));
    }
    return action;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    std::span<const CMenuLine> layout = MainMenuLayout();
    while (!layout.empty()) {
        const CMenuLine line = layout.front();
        layout = layout.subspan(1);
        FillMenuFromLayout(
            window.menuBar()->addMenu(CommandText(line.text)), layout,
            [](QMenu* menu, const CMenuLine& item) { menu->addAction(NewAction(item.id, menu)); });
    }
    window.resize(900, 700);
    window.show();
    NoticeFirstPaint(window);
    return QApplication::exec();
}
