// The images a cover page may store: bilevel TIFF files no larger than a Legal page
// (8.5 × 14 inches) at 400 dpi. The designer converts every picture it inserts into such a
// file, so anything else came from another client; refusing it at put keeps what the
// server later decodes for a thumbnail small and of one kind.
#pragma once

#include <string>

constexpr int kStoredImageMaxWidth = 3400;  // 8.5 inches at 400 dpi
constexpr int kStoredImageMaxHeight = 5600; // 14 inches at 400 dpi

// Why the TIFF file at path may not be stored as the image called name, read from its
// header only; empty when it may.
std::string storedImageProblem(const std::string& path, const std::string& name);
