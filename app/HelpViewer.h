// The designer's help: pages addressed as "tarn_quillard.chm::/ContextHelp/
// CH_PlaceHolder.html#<topic>" (no topic: the file alone), shipped as HTML in a "help"
// folder (resources/help of the start directory, else the installed data directory) and
// shown in one help window. A missing page is not reported.
#pragma once

#include <QString>

class QWidget;

// The help folder, or empty when there is none.
QString HelpDirectory();

// The topic's address text; topic 0 is the help file alone.
QString HelpTopicAddress(int topic);

void OpenHelpTopic(int topic, QWidget* parent);
