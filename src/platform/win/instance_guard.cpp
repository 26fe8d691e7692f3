#include "platform/win/instance_guard.h"

#include "platform/win/windows_api.h"

#include <aclapi.h>
#include <sddl.h>

#include <vector>

namespace velmar::win_backend {

namespace {

// The process token's user (a TOKEN_USER with its SID), or nothing. The SID lies in the same buffer, which the
// TOKEN_USER points into: the buffer is moved out, never copied.
std::vector<unsigned char> tokenUser()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    const bool read = size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size);
    CloseHandle(token);
    if (!read)
        buffer.clear();
    return buffer;
}

PSID sidOf(std::vector<unsigned char> &user)
{
    return reinterpret_cast<TOKEN_USER *>(user.data())->User.Sid;
}

std::string sidText(PSID sid)
{
    char *text = nullptr;
    if (!ConvertSidToStringSidA(sid, &text))
        return {};
    std::string result(text);
    LocalFree(text);
    return result;
}

// Whether another account owns the object: an object of our name that someone else made guards nothing of ours.
// An owner that cannot be read counts as ours.
bool ownedByAnother(HANDLE object, PSID user)
{
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(object, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                        &descriptor) != ERROR_SUCCESS)
        return false;
    const bool another = owner && !EqualSid(owner, user);
    LocalFree(descriptor);
    return another;
}

void closeHandle(HANDLE handle)
{
    if (handle)
        CloseHandle(handle);
}

} // namespace

std::string currentUserSid()
{
    std::vector<unsigned char> user = tokenUser();
    return user.empty() ? std::string() : sidText(sidOf(user));
}

std::string sessionMutexName(std::string_view userSid)
{
    if (userSid.empty())
        return {};
    return "Local\\velmar-orbisk." + std::string(userSid);
}

InstanceGuard::~InstanceGuard()
{
    if (m_mutex)
        ReleaseMutex(m_mutex);
    closeHandle(m_mutex);
    closeHandle(m_requests);
}

InstanceGuard::Claim InstanceGuard::claim(const std::string &mutexName)
{
    if (m_claimed)
        return m_claim;
    m_claimed = true;
    std::vector<unsigned char> user = tokenUser();
    if (mutexName.empty() || user.empty())
        return m_claim;
    const PSID sid = sidOf(user);
    const std::string sidString = sidText(sid);
    if (sidString.empty())
        return m_claim;

    // Made by this start, both objects are this user's, and only this user may open them.
    const std::string sddl = "O:" + sidString + "D:P(A;;GA;;;" + sidString + ")";
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl.c_str(), SDDL_REVISION_1, &descriptor, nullptr))
        return m_claim;
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    // The event first, by every start: while the holder keeps it open, a later start reaches that same event.
    const std::string requestName = mutexName + ".forward";
    HANDLE requests = CreateEventExA(&attributes, requestName.c_str(), 0, EVENT_MODIFY_STATE | SYNCHRONIZE);
    HANDLE mutex = CreateMutexExA(&attributes, mutexName.c_str(), 0, SYNCHRONIZE | MUTEX_MODIFY_STATE | READ_CONTROL);
    LocalFree(descriptor);
    if (!mutex || ownedByAnother(mutex, sid)) {
        closeHandle(mutex);
        closeHandle(requests);
        return m_claim;
    }

    switch (WaitForSingleObject(mutex, 0)) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED: // its holder ended without releasing it: a crash blocks no later start
        m_mutex = mutex;
        m_requests = requests;
        return m_claim = Claim::First;
    case WAIT_TIMEOUT:
        // The holder may take the foreground from this start, which the user has just made.
        AllowSetForegroundWindow(ASFW_ANY);
        if (requests)
            SetEvent(requests);
        closeHandle(mutex);
        closeHandle(requests);
        return m_claim = Claim::AlreadyRunning;
    default:
        closeHandle(mutex);
        closeHandle(requests);
        return m_claim;
    }
}

} // namespace velmar::win_backend
