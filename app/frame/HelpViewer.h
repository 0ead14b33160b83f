// The designer's help: pages addressed as "tarn_quillard.chm::/ContextHelp/
// CH_PlaceHolder.html#<topic>" (no topic: the file alone), shipped as HTML in a "help"
// folder (resources/help of the start directory, else the installed data directory) and
// shown in one help window. The file alone is the contents page; each of the seven
// topics has a page of its own. A missing page is not reported.
#pragma once

#include <QString>
#include <QUrl>

class QWidget;

// The help folder, or empty when there is none.
QString HelpDirectory();

// The topic's address text; topic 0 is the help file alone.
QString HelpTopicAddress(int topic);
// The page of the help folder an address shows: "index.html" for the file alone and for
// anything unknown, the topic's own page otherwise.
QString HelpPageForAddress(const QString& address);

void OpenHelpTopic(int topic, QWidget* parent);
// The page the help window shows, or an empty URL while there is none.
QUrl ShownHelpPage();
