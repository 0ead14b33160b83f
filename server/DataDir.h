// The data directory of tarn-faxd:
//   users            the accounts (UserStore)
//   tags, fonts      the lists the server hands out (ServerLists)
//   covers/system    system cover pages; covers/users/ID the pages of each user
//   tmp              scratch folders of the workers serving commands
// A fresh directory is laid out on first start, with the default lists and the system
// cover page "Template" (a copy of the template shipped with the designer); at every
// start, what a put interrupted by the server's end left behind is undone.
#pragma once

#include <string>

bool prepareDataDir(const std::string& dataDir, std::string& error);
