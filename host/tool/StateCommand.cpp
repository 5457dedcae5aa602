// orvex-host state: every chunk of an instance saved into a file, or restored from one.
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "host/tool/Commands.h"
#include "host/tool/ToolSupport.h"

namespace Orvex::Host::Tool {

const char* const kStateHelp =
    "usage: orvex-host state BUNDLE [--set NAME=VALUE]... --save FILE\n"
    "       orvex-host state BUNDLE --load FILE [--print]\n"
    "Saves every chunk of a fresh instance (after the --set values) into FILE, or restores FILE\n"
    "into a fresh instance; --print lists the parameter values afterwards.\n";

namespace {

// State files: "ORVXCHK1", a 32-bit chunk count, then per chunk its ID, its byte length and
// its bytes (56-byte header and data), integers little-endian.
const char kStateMagic[8] = {'O', 'R', 'V', 'X', 'C', 'H', 'K', '1'};
// Far beyond any instance's two chunks.
constexpr size_t kMaxStateFile = 64u << 20;
// The most chunks a state file may hold.
constexpr uint32_t kMaxStateChunks = 64;

// Appends v low byte first whatever the byte order of the machine: 0x01020304 goes out as 04 03 02
// 01.
void PutU32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Reads what PutU32 wrote and moves at past it. When fewer than four bytes are left it returns
// false and leaves at and v as they were.
bool GetU32(const std::string& in, size_t& at, uint32_t& v)
{
    // Comparing with size - 4 avoids at + 4, which could wrap; the size test comes first because
    // size - 4 would wrap on a shorter text.
    if (in.size() < 4 || at > in.size() - 4)
        return false;
    v = 0;
    // The step through unsigned char keeps a byte such as 0x80 from being sign-extended over the
    // higher bits.
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    at += 4;
    return true;
}

// Needs at least the 56 header bytes in every chunk, as it reads up to offset 24 + 32 = 56. On
// loading it therefore runs after LoadChunks has accepted them.
void PrintChunks(const std::vector<CHostInstance::SChunk>& chunks)
{
    for (const auto& chunk : chunks)
    {
        int32_t size = 0;
        std::memcpy(&size, chunk.bytes.data(), 4);
        // The name field is 32 bytes and need not end in a zero, so it is copied by length first
        // and then cut at its first zero.
        std::string name(reinterpret_cast<const char*>(chunk.bytes.data()) + 24, 32);
        name = name.c_str();
        std::cout << "chunk." << FourCC(chunk.id) << ".size: " << size << "\n";
        std::cout << "chunk." << FourCC(chunk.id) << ".name: " << name << "\n";
    }
}

} // namespace

int State(const std::vector<std::string>& args)
{
    std::string bundle, save, load;
    std::vector<std::string> sets;
    bool print = false;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        // Captures i by reference, so taking a value also moves the loop past it.
        auto value = [&]() -> const std::string& { return OptionValue(args, i); };
        if (a == "--save")
            save = value();
        else if (a == "--load")
            load = value();
        else if (a == "--set")
            sets.push_back(value());
        else if (a == "--print")
            print = true;
        else
            TakeBundle(a, bundle);
    }
    if (bundle.empty())
        Fail("state needs a BUNDLE");
    // Equal emptiness means both were given or neither was.
    if (save.empty() == load.empty())
        Fail("state needs exactly one of --save FILE and --load FILE");
    SLoaded loaded(bundle, 48000.0f);
    CHostInstance& instance = *loaded.instance;
    std::string error;
    if (!save.empty())
    {
        ApplySets(instance, sets);
        std::vector<CHostInstance::SChunk> chunks;
        if (!instance.SaveChunks(chunks, error))
            Fail(error);
        // The magic has no terminating zero, so its length must be passed. With two chunks the
        // file is 8 + 4 + 2 * 8 = 28 bytes plus their data.
        std::string data(kStateMagic, sizeof kStateMagic);
        PutU32(data, static_cast<uint32_t>(chunks.size()));
        for (const auto& chunk : chunks)
        {
            PutU32(data, chunk.id);
            PutU32(data, static_cast<uint32_t>(chunk.bytes.size()));
            data.append(reinterpret_cast<const char*>(chunk.bytes.data()), chunk.bytes.size());
        }
        // Opened after SaveChunks has succeeded, so a failed save leaves an existing file
        // untouched.
        std::ofstream file(save, std::ios::binary);
        file.write(data.data(), static_cast<std::streamsize>(data.size()));
        // Closing flushes the buffer, so a full disk shows in the test below and not after "saved"
        // is printed.
        file.close();
        if (!file)
            Fail("cannot write " + save);
        PrintChunks(chunks);
        std::cout << "saved: " << save << "\n";
        return 0;
    }
    if (!sets.empty())
        Fail("--set goes with --save");
    if (!IsRegularFile(load))
        Fail("cannot read " + load + ": not a regular file");
    std::ifstream file(load, std::ios::binary);
    if (!file)
        Fail("cannot read " + load);
    file.seekg(0, std::ios::end);
    const std::streamoff length = file.tellg();
    file.seekg(0, std::ios::beg);
    // Tested before the buffer is allocated; a negative length means that tellg failed.
    if (length < 0 || static_cast<uint64_t>(length) > kMaxStateFile)
        Fail(load + " is larger than the 64 MiB a state file may hold");
    std::string data(static_cast<size_t>(length), '\0');
    file.read(data.data(), length);
    if (file.gcount() != length)
        Fail("cannot read " + load);
    // 12 is the magic and the count, so the GetU32 for the count below cannot fail.
    if (data.size() < 12 || std::memcmp(data.data(), kStateMagic, sizeof kStateMagic) != 0)
        Fail(load + " is no state file");
    size_t at = sizeof kStateMagic;
    uint32_t count = 0;
    GetU32(data, at, count);
    if (count > kMaxStateChunks)
        Fail(load + ": more than the " + std::to_string(kMaxStateChunks) + " chunks a state file may hold");
    std::vector<CHostInstance::SChunk> chunks;
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t id = 0, length = 0;
        // at is within data here, so size - at cannot wrap. With 40 bytes, at 20 and a length of
        // 21 the chunk is refused before its vector is made.
        if (!GetU32(data, at, id) || !GetU32(data, at, length) || length > data.size() - at)
            Fail(load + " is truncated");
        CHostInstance::SChunk chunk{id, std::vector<unsigned char>(data.begin() + at, data.begin() + at + length)};
        at += length;
        chunks.push_back(std::move(chunk));
    }
    if (at != data.size())
        Fail(load + " has trailing bytes");
    // The whole file is parsed first, so a malformed one is refused before the instance is
    // changed.
    if (!instance.LoadChunks(chunks, error))
        Fail(load + ": " + error);
    PrintChunks(chunks);
    std::cout << "loaded: " << load << "\n";
    if (print)
        for (const auto& parameter : instance.GetParameters())
            std::cout << "value." << parameter.id << ": " << instance.GetValueText(parameter.id) << "\n";
    return 0;
}

} // namespace Orvex::Host::Tool
