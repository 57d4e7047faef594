// The replayer: a driver that answers every call from the recording, as long as the calls come as they were recorded.

#include "net/replayer.h"

#include <bit>

#include "core/arguments.h"
#include "core/byte_order.h"
#include "core/host_state.h"
#include "core/hunk.h"
#include "net/driver.h"
#include "net/vcr.h"
#include "net/vcr_file.h"

namespace {

// Reading runs one record head ahead of the calls: next_call holds the head of the call expected
// next, while its payload is still unread in the file. Each replayed call checks that head against
// host_time and its own operation, reads the payload, and then reads the following head.
// VCR_StartReplay has to come before VCR_Init, because it opens the file and reads past the
// signature and the arguments to where the first head lies.
constexpr int MAX_ARGUMENTS = 2 * MAX_GIVEN_ARGUMENTS; // the given ones, and room for those that "-safe" adds
constexpr int MAX_ARGUMENT_BYTES = 128 * 1024;         // the most that the system passes to a program

struct record_head_t {
    double time;
    int32_t operation;
    int32_t identity;
};

bool replaying;
record_head_t next_call;

void ReadBytes(void* out, int length)
{
    if (Sys_FileRead(vcrFile, out, length) != length)
        Sys_Error("=== END OF PLAYBACK===\n");
}

int32_t ReadLong()
{
    int32_t stored = 0;
    ReadBytes(&stored, sizeof stored);
    return LittleLong(stored);
}

// Both bounds are inclusive. A number from the file passes through here before it sizes an
// allocation or a read into a buffer.
int ReadCount(int lowest, int highest, const char* what)
{
    const int count = ReadLong();
    if (count < lowest || count > highest)
        Sys_Error("%s: bad %s %i", VCR_FILE_NAME, what, count);
    return count;
}

const char* ReadArgument()
{
    // The recorded length includes the terminator, so even an empty argument has length 1, and
    // `back` below has an element to write to.
    const std::span<char> text = Hunk_AllocArray<char>(ReadCount(1, MAX_ARGUMENT_BYTES, "argument length"), "vcr");
    ReadBytes(text.data(), static_cast<int>(text.size()));
    text.back() = '\0';
    return text.data();
}

void VCR_ReadNext()
{
    // Widened through uint32_t to avoid sign extension. A low half of 0x80000000 would otherwise
    // become 0xFFFFFFFF80000000, and the OR below would wipe out the high half.
    const uint64_t low = static_cast<uint32_t>(ReadLong());
    const uint64_t high = static_cast<uint32_t>(ReadLong());
    next_call.time = std::bit_cast<double>(high << 32 | low);
    next_call.operation = ReadLong();
    next_call.identity = ReadLong();
    if (next_call.operation < VCR_NEW_CONNECTION || next_call.operation > VCR_CAN_SEND)
        Sys_Error("VCR_ReadNext: bad op");
}

// A replayed connection keeps its recorded identity in place of a link.
void* IdentityAsLink(int32_t identity)
{
    // The result is a token to compare, not an address to follow. Storing and checking both
    // convert here, so equal identities give equal links.
    return reinterpret_cast<void*>(static_cast<intptr_t>(identity));
}

[[noreturn]] void Mismatch()
{
    Sys_Error("VCR missmatch");
}

void ExpectCall(vcr_operation_t operation, const ksocket_t* socket)
{
    // Exact comparison of doubles works because the recorder stored the very bits of host_time.
    if (next_call.time != host_time || next_call.operation != operation)
        Mismatch();
    // For a new connection the caller passes null: the identity is then part of the answer, not
    // something to check.
    if (socket && socket->driverdata != IdentityAsLink(next_call.identity))
        Mismatch();
}

int ReplayCall(vcr_operation_t operation, const ksocket_t& socket)
{
    ExpectCall(operation, &socket);
    const int result = ReadLong();
    if (operation == VCR_RECEIVE && result > NET_NOTHING) {
        // The message must fit the buffer that net_message already has; a longer one is fatal
        // before a byte of it is read.
        net_message.cur_size = ReadCount(0, net_message.max_size, "message length");
        ReadBytes(net_message.data, net_message.cur_size);
    }
    // Only now is the file positioned at the next head, the payload having been consumed.
    VCR_ReadNext();
    return result;
}

ksocket_t* VCR_CheckNewConnections()
{
    ExpectCall(VCR_NEW_CONNECTION, nullptr);
    ksocket_t* socket = nullptr;
    // The recorder sets the low bit of a real identity, so 0 can only mean that no connection
    // came, and then no address follows.
    if (next_call.identity != 0) {
        socket = NET_NewKSocket();
        if (!socket)
            Sys_Error("%s: more connections than player slots", VCR_FILE_NAME);
        socket->driverdata = IdentityAsLink(next_call.identity);
        ReadBytes(socket->address, NET_ADDRESS_BYTES);
        socket->address[NET_ADDRESS_BYTES - 1] = '\0';
    }
    VCR_ReadNext();
    return socket;
}

int VCR_GetMessage(ksocket_t& socket)
{
    return ReplayCall(VCR_RECEIVE, socket);
}

int VCR_SendMessage(ksocket_t& socket, const sizebuf_t&)
{
    return ReplayCall(VCR_SEND, socket);
}

bool VCR_CanSendMessage(ksocket_t& socket)
{
    return ReplayCall(VCR_CAN_SEND, socket) != 0;
}

ksocket_t* VCR_Connect(const char*)
{
    return nullptr;
}

void VCR_Search(bool) {}
void VCR_Close(ksocket_t&) {}
void VCR_Shutdown() {}

} // namespace

bool VCR_Replaying()
{
    return replaying;
}

void VCR_StartReplay()
{
    const int length = Sys_FileOpenRead(VCR_FILE_NAME, vcrFile);
    if (length < 0)
        Sys_Error("playback file not found\n");
    // The length is tested first, so that a file too short for a signature is reported as invalid
    // and not as the end of playback.
    if (length < static_cast<int>(sizeof VCR_SIGNATURE) || ReadLong() != VCR_SIGNATURE)
        Sys_Error("Invalid signature in vcr file\n");

    const int count = 1 + ReadCount(0, MAX_ARGUMENTS, "argument count");
    const std::span<const char*> arguments = Hunk_AllocArray<const char*>(count, "vcr");
    arguments[0] = com_argv[0];
    for (const char*& argument : arguments.subspan(1))
        argument = ReadArgument();

    COM_InitArgv(count, arguments.data());
    // Taken from com_argc and com_argv, not from the local list, because COM_InitArgv may have
    // added arguments.
    host_parms.argc = com_argc;
    host_parms.argv = com_argv;
    replaying = true;
}

int VCR_Init()
{
    net_driver_t& driver = net_drivers[LOCAL_DRIVER];
    driver.Search = VCR_Search;
    driver.Connect = VCR_Connect;
    driver.CheckNewConnections = VCR_CheckNewConnections;
    driver.GetMessage = VCR_GetMessage;
    driver.SendMessage = VCR_SendMessage;
    driver.SendUnreliableMessage = VCR_SendMessage;
    driver.CanSendMessage = VCR_CanSendMessage;
    driver.Close = VCR_Close;
    driver.Shutdown = VCR_Shutdown;
    // Loads the first head, which the first call and VCR_CheckNotOverdue compare with host_time.
    VCR_ReadNext();
    return 0;
}

void VCR_CheckNotOverdue()
{
    // The negated form also catches a NaN time, which no call could match. With a head at 2.5 and
    // host_time at 2.6, the call was missed and the replay stops.
    if (replaying && !(next_call.time >= host_time))
        Mismatch();
}
