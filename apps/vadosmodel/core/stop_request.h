// SIGINT and SIGTERM only raise a flag; the run looks at it between time
// steps, where the state is consistent, and stops there.
#pragma once

namespace vados
{

void installStopHandlers();
bool stopRequested();
void requestStop(); // for tests and the benchmark

} // namespace vados
