// How many processors this process may use: the one count every parallel path is sized by.
// Its own file so that the system's half of it, which differs by system, stays small.
#pragma once

namespace varnel {

// The processors this process may run on: its affinity, which taskset, a container or
// a batch system may make smaller than the machine; at least 1.
unsigned usableCores();

}  // namespace varnel
