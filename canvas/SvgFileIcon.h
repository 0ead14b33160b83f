// Icons drawn from the designer's bundled SVG files, read only when a picture of the icon
// is first asked for. Qt's own SVG icon engine reads and parses each file as soon as it
// is added, to check it: at start-up that is every toolbar picture and every tag list
// picture, most of which are not shown yet (the hidden tag groups, the menus' icons).
//
// An icon holds one file per drawn size (the tag pictures have a 32 and a 16 pixel
// drawing); a picture of another size is drawn from the file of the nearest size at or
// above it, else the largest. The disabled, active and selected looks are the style's,
// as for any icon.
#pragma once

#include <QIcon>
#include <QSize>
#include <QString>
#include <utility>
#include <vector>

// files: each file with the size it is drawn for (an empty size: drawn for any size).
QIcon svgFileIcon(std::vector<std::pair<QString, QSize>> files);
