// Linked with one layer's library whole and the layers it may use: an
// undefined symbol means the layer calls into a layer above it.
int main() { return 0; }
