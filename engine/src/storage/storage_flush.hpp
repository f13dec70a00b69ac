// Makes a finished save outlive the process. On the desktop the file system already keeps it;
// in the browser the user folder lives in memory and is copied to the page's persistent
// storage, which this asks for (the page batches the requests).
#pragma once

namespace eg {

void flush_saved_files();

}  // namespace eg
