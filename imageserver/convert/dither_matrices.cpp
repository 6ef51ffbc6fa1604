#include "imageserver/convert/dither_matrices.h"

namespace orv {

const DitherMatrix4 kBayer4 = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// The transpose of kBayer4.
const DitherMatrix4 kBayer4T = {{0, 12, 3, 15}, {8, 4, 11, 7}, {2, 14, 1, 13}, {10, 6, 9, 5}};

// kBayer4 with each row reversed.
const DitherMatrix4 kBayer4M = {{10, 2, 8, 0}, {6, 14, 4, 12}, {9, 1, 11, 3}, {5, 13, 7, 15}};

const DitherMatrix8 kBayer8 = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                               {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
                               {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
                               {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};

// Close to the transpose of kBayer8, but not exactly: these values are the ones in use.
const DitherMatrix8 kBayer8T = {{0, 48, 12, 60, 3, 51, 15, 63}, {32, 16, 44, 28, 35, 19, 47, 26},
                                {8, 56, 4, 52, 11, 59, 7, 55},  {40, 24, 36, 20, 43, 27, 39, 23},
                                {2, 50, 14, 62, 1, 49, 13, 61}, {34, 18, 46, 30, 33, 17, 45, 29},
                                {10, 58, 6, 54, 9, 57, 5, 53},  {42, 26, 38, 22, 41, 25, 37, 21}};

// Close to kBayer8 with its rows reversed, but not exactly: these values are the ones in use.
const DitherMatrix8 kBayer8M = {{42, 10, 34, 2, 40, 8, 32, 0},  {26, 58, 18, 50, 24, 56, 16, 48},
                                {38, 6, 46, 14, 36, 4, 44, 12}, {60, 28, 52, 20, 62, 30, 54, 22},
                                {41, 9, 33, 1, 43, 11, 35, 3},  {25, 57, 17, 49, 27, 59, 19, 51},
                                {37, 5, 45, 13, 39, 7, 47, 15}, {21, 53, 29, 61, 23, 55, 31, 63}};

}  // namespace orv
