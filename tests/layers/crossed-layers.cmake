# Three layers whose includes cross in every way the layer check knows, for its own tests.
list(APPEND layers low mid high)
set(below_mid low)
set(below_high low)
