// Calls nothing: linking vci_exported_by_name alone must make it export the six VCI functions.
int main() {
    return 0;
}
