// The files behind the registry roots. Reads hand out a shared snapshot of a root's tree,
// re-read only when the file has changed on disk. A change is one read-modify-write under
// an advisory lock (flock on "<file>.lock"): the file is read afresh, changed, written to
// a temporary file in the same directory and renamed over the old one, so readers never
// see half a file and two writers never lose each other's changes.
#pragma once

#include "platform/RegistryTree.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::RegistryStore {

// The root's tree as the file holds it now; an empty tree when the file is missing or
// damaged.
std::shared_ptr<const RegistryNode> read(RegistryRoot root);

// Applies change to a fresh copy of the root's tree and writes the result. change returns
// 0 to write, or an errno value to give up without writing. The machine root is never
// written (EACCES); a damaged file is never replaced (EBADMSG).
int modify(RegistryRoot root, const std::function<int(RegistryNode&)>& change);

// "FILE:LINE: reason" of the root's file when it could not be parsed, else empty.
std::string loadError(RegistryRoot root);

} // namespace platform::RegistryStore
