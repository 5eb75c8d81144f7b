#include "online/LoginState.h"

std::string g_AuthCookie;
std::string g_Cpcookie;

LoginState& GetLoginState() {
    static LoginState state;
    return state;
}
