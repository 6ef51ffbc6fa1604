// Where settings are read from and written to: an abstract store of named texts and numbers.
#pragma once

#include <cstdint>
#include <string>
#include "platform/framework_string.h"

// At most this many characters of a stored text are read back.
inline constexpr std::size_t kMaxSettingText = 1023;

class CSettingsStore {
  public:
    // `value` holds the fallback on entry and the text read (or the fallback) on return.
    virtual void ReadString(const std::string& key, std::string& value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& fallback) = 0;
    virtual bool WriteString(const std::string& key, const std::string& value) = 0;
    // `value` holds the fallback on entry and the number read on return, which is also the result.
    virtual std::int32_t ReadInt(const std::string& key, std::int32_t& value) = 0;
    virtual std::int32_t GetInt(const std::string& key, std::int32_t fallback) = 0;
    virtual bool WriteInt(const std::string& key, std::int32_t value) = 0;
    // Replaces `keys` with the name of every key of the section, in file order.
    virtual bool GetKeys(CStringList& keys) = 0;

  protected:
    ~CSettingsStore() = default;
};
