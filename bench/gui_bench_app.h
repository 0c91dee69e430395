// The benches that run inside an event loop under Xvfb with the test harness: each
// defines MeasureBench(), and bench/gui_bench_main.cpp runs it once the loop runs and
// exits with its result.
#pragma once

// 0 when every figure was measured.
int MeasureBench();
