#include "engine/Log.h"
int main() { orrivex::engine::Log::Info("brackenly"); return 0; }
