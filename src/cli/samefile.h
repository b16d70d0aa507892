#pragma once
// Whether an output path would land on one of the input files.

#include <QString>

namespace tarvik::cli {

// True when both paths name the same file: the same device and inode where
// both exist (so also through symbolic and hard links), the same canonical
// path (folders resolved through their links) where either does not.
bool sameFile(const QString &a, const QString &b);

} // namespace tarvik::cli
