#pragma once
// An open file of the operating system, as the application framework's file
// object gives it: opened by mode flags, failures thrown as CFileException*.

#include <cstdint>
#include <string>

class CFile {
public:
    enum OpenFlags : unsigned {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareDenyNone = 0x0040,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
    };
    enum SeekPosition : unsigned { begin = 0, current = 1, end = 2 };
    static constexpr int hFileNull = -1;

    CFile();
    // Opens at once; throws CFileException* on failure.
    CFile(const char* path, unsigned flags);
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // False (with the cause in `error` when given) instead of throwing.
    virtual bool Open(const char* path, unsigned flags, class CFileException* error = nullptr);
    virtual void Close();
    // Bytes read, fewer at the end of the file.
    virtual unsigned Read(void* buffer, unsigned count);
    virtual void Write(const void* buffer, unsigned count);
    // The new position from the beginning.
    virtual uint64_t Seek(int64_t offset, unsigned from);
    virtual uint64_t GetPosition() const;
    virtual uint64_t GetLength() const;
    virtual void SetLength(uint64_t length);
    virtual void Flush();

    // The name without its folder, and the whole path as it was opened.
    std::string GetFileName() const;
    std::string GetFilePath() const { return m_path; }
    void SetFilePath(const char* path) { m_path = path ? path : ""; }

    static void Remove(const char* path);
    static void Rename(const char* from, const char* to);

    int m_hFile = hFileNull;

private:
    [[noreturn]] void fail(int error) const;

    std::string m_path;
    unsigned m_flags = 0;
};
