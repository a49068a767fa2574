// C++ where the page is.
int stray() { return 0; }
