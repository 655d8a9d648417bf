#pragma once
// Small output files in the kernel's layout (docs/file-formats.md): a detailed output R.out and a summary
// output R.sum with its report blocks. Shared by the tests and the graph-file fuzz targets.

#include <QByteArray>

// Run 7: days 2190 to 2193 of FLVLIQPRC (no depth) and CONLIQ_ABC at 0.1 and 0.5 m, and a profile of ABC
// on 03-Jan-1907 at three depths.
QByteArray SmallOutFile();
// Run 7: two years of water and substance balances of ABC; the Leaching block with the periods of ABC
// and ABC-M1 and their percentiles; the Soil block with ABC's exposure figures.
QByteArray SmallSumFile();
