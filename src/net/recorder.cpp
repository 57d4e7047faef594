// The recorder: writes down every answer that the network gives, so that the replayer can give it again.

#include "net/recorder.h"

#include <bit>

#include "core/arguments.h"
#include "core/byte_order.h"
#include "core/host_state.h"
#include "core/text.h"
#include "net/net.h"

namespace {

bool recording;

void WriteLong(int32_t value)
{
    const int32_t stored = LittleLong(value);
    Sys_FileWrite(vcrFile, &stored, sizeof stored);
}

void WriteCounted(const void* bytes, int length)
{
    WriteLong(length);
    Sys_FileWrite(vcrFile, bytes, length);
}

// The records lie close together, so the low bits of their addresses tell them apart. 0 stands for none.
int32_t Identity(const ksocket_t* socket)
{
    return socket ? static_cast<int32_t>(reinterpret_cast<uintptr_t>(socket) | 1) : 0;
}

void WriteHead(vcr_operation_t operation, const ksocket_t* socket)
{
    const auto time = std::bit_cast<uint64_t>(host_time);
    WriteLong(static_cast<int32_t>(time));
    WriteLong(static_cast<int32_t>(time >> 32));
    WriteLong(operation);
    WriteLong(Identity(socket));
}

} // namespace

void VCR_StartRecording()
{
    vcrFile = Sys_FileOpenWrite(VCR_FILE_NAME);
    WriteLong(VCR_SIGNATURE);
    WriteLong(com_argc - 1);
    for (int i = 1; i < com_argc; i++) {
        const char* argument = K_strcmp(com_argv[i], "-record") == 0 ? "-playback" : com_argv[i];
        WriteCounted(argument, K_strlen(argument) + 1);
    }
    Sys_FileSync(vcrFile);
    recording = true;
}

void VCR_RecordNewConnection(const ksocket_t* socket)
{
    if (!recording)
        return;
    WriteHead(VCR_NEW_CONNECTION, socket);
    if (socket)
        Sys_FileWrite(vcrFile, socket->address, NET_ADDRESS_BYTES);
}

int VCR_RecordCall(vcr_operation_t operation, const ksocket_t& socket, int result)
{
    if (!recording)
        return result;
    WriteHead(operation, &socket);
    WriteLong(result);
    if (operation == VCR_RECEIVE && result > NET_NOTHING)
        WriteCounted(net_message.data, net_message.cur_size);
    return result;
}
