// The designer in the user's language: the German catalogue reaching the menus, the
// messages and Qt's own buttons; the designer's own texts where no catalogue exists; and
// every shipped catalogue complete for the texts the sources hold today.
#include "app/DesignerTranslations.h"
#include "app/Strings.h"
#include "app/frame/MainFrame.h"
#include "canvas/CanvasMessages.h"
#include "kit/ODModel.h"
#include "kit/ODMoveCommand.h"
#include "kit/ODRectComponent.h"
#include "model/CoverMessages.h"
#include "support/ScratchFolder.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

QStringList MenuTitles(const CMainFrame& frame) {
    QStringList titles;
    for (const QAction* action : frame.menuBar()->actions())
        titles << action->text();
    return titles;
}

QString FirstMenuEntry(const CMainFrame& frame) {
    return frame.menuBar()->actions().value(0)->menu()->actions().value(0)->text();
}

QString CancelButtonText() {
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

TEST(DesignerTranslations, GermanLocaleShowsGermanMenusMessagesAndButtons) {
    const QString englishCancel = CancelButtonText();
    {
        const CDesignerTranslations german(QLocale(QLocale::German, QLocale::Germany));
        ASSERT_TRUE(german.TranslatesDesigner());
        CMainFrame frame;
        EXPECT_EQ(MenuTitles(frame).value(0), QStringLiteral("&Datei"));
        EXPECT_EQ(FirstMenuEntry(frame), QStringLiteral("&Neu"));
        EXPECT_EQ(Str(Ids::SavePrompt),
                  QStringLiteral("Möchten Sie das aktuelle Deckblatt speichern?"));
        EXPECT_EQ(StrF(Ids::SavedOnServer, {QStringLiteral("Sales"), QStringLiteral("FAX1")}),
                  QStringLiteral("Sales auf FAX1 gespeichert"));
        // Messages of the layers below, made by helpers outside any class.
        EXPECT_EQ(CanvasMessages::UnsupportedImageType(),
                  QStringLiteral("Sie müssen ein unterstütztes Bildformat wählen."));
        EXPECT_EQ(CoverMessages::ValueTooLong(QStringLiteral("Logo"), "pathname"),
                  QStringLiteral("„Logo“ wurde nicht gespeichert, der Bildpfad ist für ein "
                                 "Deckblatt zu lang."));
        // The undo menu names the kit's commands.
        CODModel model;
        CODComponent* box = model.append(std::make_unique<CODRectComponent>(QRect(0, 0, 10, 10)));
        ASSERT_TRUE(model.commandProcessor().submit(
            std::make_unique<CODMoveCommand>(&model, std::vector{box}, QPoint(5, 0))));
        EXPECT_EQ(model.commandProcessor().undoText(), QStringLiteral("Verschieben"));
        // Qt's own catalogue: the standard buttons of every dialog.
        EXPECT_NE(CancelButtonText(), englishCancel);
        EXPECT_TRUE(CancelButtonText().contains(QStringLiteral("Abbrechen")));
    }
    // Gone with the object: the next window speaks the designer's own texts again.
    CMainFrame frame;
    EXPECT_EQ(MenuTitles(frame).value(0), QStringLiteral("&File"));
    EXPECT_EQ(CancelButtonText(), englishCancel);
}

// The menus, one line each ("menu: letters shared"), whose entries share an underlined
// letter: Alt and that letter would step between them instead of choosing one.
QStringList SharedMnemonics(const QString& title, const QList<QAction*>& actions) {
    QStringList shared;
    QHash<QChar, int> uses;
    for (const QAction* action : actions) {
        const QString text = QString(action->text()).remove(QStringLiteral("&&"));
        const qsizetype at = text.indexOf(u'&');
        if (action->isVisible() && at >= 0 && at + 1 < text.size())
            ++uses[text[at + 1].toLower()];
        if (action->menu())
            shared << SharedMnemonics(title + u'>' + action->text(), action->menu()->actions());
    }
    QString letters;
    for (auto it = uses.cbegin(); it != uses.cend(); ++it)
        if (it.value() > 1)
            letters += it.key();
    if (!letters.isEmpty())
        shared << title + QStringLiteral(": ") + letters;
    return shared;
}

TEST(DesignerTranslations, GermanMenusGiveEveryEntryItsOwnMnemonic) {
    const CDesignerTranslations german(QLocale(QLocale::German, QLocale::Germany));
    CMainFrame frame;
    const std::unique_ptr<QMenu> page(frame.NewViewportMenu(&frame));
    const std::unique_ptr<QMenu> component(frame.NewComponentMenu(&frame));
    EXPECT_EQ((SharedMnemonics(QStringLiteral("menu bar"), frame.menuBar()->actions()) +
               SharedMnemonics(QStringLiteral("page menu"), page->actions()) +
               SharedMnemonics(QStringLiteral("component menu"), component->actions()))
                  .join(u'\n')
                  .toStdString(),
              "");
}

TEST(DesignerTranslations, LocaleWithoutCatalogueKeepsTheDesignersTexts) {
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::Japanese, QLocale::Japan), QLocale::c()}) {
        const CDesignerTranslations translations(locale);
        EXPECT_FALSE(translations.TranslatesDesigner()) << locale.name().toStdString();
        EXPECT_EQ(Str(Ids::SavePrompt),
                  QStringLiteral("Do you wish to save the current cover page?"));
        EXPECT_EQ(Str(Ids::NotConnected), QStringLiteral("     Not connected     "));
    }
}

// The placeholders a text fills in, in sorted order: "%s", "%1", "%1!s!" and the like.
// A translation that loses or adds one breaks the message it belongs to.
std::string Placeholders(const QString& text) {
    static const QRegularExpression placeholder(QStringLiteral("%(?:[0-9]+(?:![a-zA-Z]!)?|s)"));
    QStringList found;
    for (auto match = placeholder.globalMatch(text); match.hasNext();)
        found << match.next().captured();
    found.sort();
    return found.join(u' ').toStdString();
}

// A menu text or label has at most one mnemonic ("&&" is a plain ampersand).
int Mnemonics(const QString& text) {
    return int(QString(text).remove(QStringLiteral("&&")).count(u'&'));
}

struct Message {
    QString context;
    QString source;
    QString translation;
    bool unfinished = false;
};

std::vector<Message> ReadCatalogue(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    std::vector<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            messages.push_back({context, {}, {}, false});
        } else if (xml.name() == u"source") {
            messages.back().source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            const auto type = xml.attributes().value(QLatin1String("type"));
            messages.back().unfinished = type == u"unfinished" || type == u"vanished";
            messages.back().translation = xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

// A copy of each shipped catalogue is brought up to date with today's sources, so that a
// text added or changed without its translation shows up here, not in front of a user.
TEST(DesignerTranslations, ShippedCataloguesTranslateEveryText) {
    const ScratchFolder scratch("translations");
    for (const QString& shipped : QStringLiteral(QUILLARD_TS_FILES).split(u';')) {
        const QString copy = QString::fromStdString(scratch.path()) + QStringLiteral("/") +
                             shipped.section(u'/', -1);
        ASSERT_TRUE(QFile::copy(shipped, copy));
        QProcess lupdate;
        lupdate.start(QStringLiteral(QUILLARD_LUPDATE),
                      {QStringLiteral("-no-obsolete"), QStringLiteral("-locations"),
                       QStringLiteral("none"),
                       QStringLiteral("@") + QStringLiteral(QUILLARD_TRANSLATED_SOURCES),
                       QStringLiteral("-ts"), copy});
        ASSERT_TRUE(lupdate.waitForFinished(120000));
        ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

        const std::vector<Message> messages = ReadCatalogue(copy);
        EXPECT_FALSE(messages.empty());
        for (const Message& m : messages) {
            const std::string where = shipped.section(u'/', -1).toStdString() + " " +
                                      m.context.toStdString() + ": \"" + m.source.toStdString() +
                                      "\"";
            if (m.unfinished || m.translation.isEmpty()) {
                ADD_FAILURE() << where << " has no finished translation";
                continue;
            }
            EXPECT_EQ(Placeholders(m.translation), Placeholders(m.source)) << where;
            EXPECT_EQ(Mnemonics(m.translation), Mnemonics(m.source)) << where;
            EXPECT_EQ(m.translation.count(u'\n'), m.source.count(u'\n')) << where;
        }
    }
}

} // namespace
