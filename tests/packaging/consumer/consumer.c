/* Reads a device's parameter image through the six exported functions, as a program of someone
   else's would: prints how many bytes came back, 240 for a whole image.
   Usage: consumer COM_NUMBER */
#include <veltrix/vci.h>

#include <stdio.h>
#include <stdlib.h>

enum { IMAGE_SIZE = 240 };

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    const int32_t channel = atoi(argv[1]);
    if (VCI_OpenDevice(channel) != 1) {
        fprintf(stderr, "COM%d does not open\n", channel);
        return 1;
    }
    const unsigned char readRequest[] = {0xCC, 0xDD, 0x00, 0x00};
    uint32_t received = 0;
    if (VCI_ClearBuffer(channel, VCI_SUB_CHANNEL) == 1 &&
        _VCI_WriteDevice(channel, readRequest, sizeof readRequest) == 1) {
        /* The reply is in within 300 ms; the read takes what has come after its wait. */
        uint32_t values[IMAGE_SIZE];
        received = VCI_ReadDevice(channel, VCI_SUB_CHANNEL, values, IMAGE_SIZE, 300);
    }
    VCI_CloseDevice(channel);
    printf("%u\n", (unsigned)received);
    return 0;
}
