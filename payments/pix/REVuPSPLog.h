#pragma once
// What of an exchange with a PIX provider may reach the log: the bodies of requests and replies
// with only the fields known to be harmless, and the provider addresses a credential may be sent to.

#include <string>
#include <string_view>

// The text of `corpo` as the log shows it. A JSON body keeps its shape with the values of the API
// Pix fields that say nothing of a person or a credential (txid, status, times, amounts, the
// location, the provider's problem texts, the token's type, expiry and scopes) as they are; every
// other value (payers' names, documents and messages, keys, tokens of any name, fields the program
// does not know) is written "***", a whole object or list under an unknown name too. A body that is
// not JSON (a form, a gateway's page) is written as its length only; an empty one as "". Throws
// nothing.
std::string CorpoPSPParaLog(std::string_view corpo);

// True when `url` (blanks around it ignored) is an https address: the only kind a provider's
// credential, or a token it gave, may be sent to.
bool EnderecoPSPSeguro(std::string_view url);
