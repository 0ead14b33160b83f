// Where the fax server's installation and the library's temporary directory are. Both
// are looked up once per process, on first use, and remembered.
#pragma once

// $VUZUVIR when set and not empty, else the value InstallDir under
// "Software\TARN-FAX\FaxServer" of the machine registry unless empty; null when neither
// gives one.
const char* env_install_dir();

// The first of: $TARNTEMP; "<install dir>/spool/temp" when that directory exists; $TMP;
// $TEMP; "/tmp". Created (one level) when missing; returned even when that fails.
const char* env_temp_dir();
