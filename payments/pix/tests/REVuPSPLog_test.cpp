#include "payments/pix/REVuPSPLog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TCasoCorpo {
    const char* caso;
    const char* corpo;
    const char* log;
};

// What of each body the API Pix and the token server exchange reaches the log: the charge's own
// fields as they are, the payer, keys, tokens and whatever the program does not know as "***".
const TCasoCorpo kCorpos[] = {
    {"charge asked for, with its payer",
     R"({"calendario":{"expiracao":3600},"devedor":{"cpf":"12345678909","nome":"Maria da Silva"},)"
     R"("valor":{"original":"10.50","modalidadeAlteracao":0},"chave":"12345678000195","solicitacaoPagador":"Mesa 4"})",
     R"({"calendario":{"expiracao":3600},"devedor":"***","valor":{"original":"10.50","modalidadeAlteracao":0},)"
     R"("chave":"***","solicitacaoPagador":"***"})"},
    {"charge paid, with the payer's message",
     R"({"txid":"abcdefghijklmnopqrstuvwxyz1","revisao":0,"status":"CONCLUIDA","loc":{"id":7,"location":"pix.psp/qr/7"},)"
     R"("pix":[{"endToEndId":"E123","valor":"10.50","horario":"2025-03-10T10:00:00Z","infoPagador":"CPF 12345678909"}]})",
     R"({"txid":"abcdefghijklmnopqrstuvwxyz1","revisao":0,"status":"CONCLUIDA","loc":{"id":7,"location":"pix.psp/qr/7"},)"
     R"("pix":[{"endToEndId":"E123","valor":"10.50","horario":"2025-03-10T10:00:00Z","infoPagador":"***"}]})"},
    {"refund",
     R"({"id":"D1","rtrId":"D123","valor":"1.00","horario":{"solicitacao":"2025-03-10T10:05:00Z"},"status":"EM_PROCESSAMENTO","descricao":"Devolvido a Maria"})",
     R"({"id":"D1","rtrId":"D123","valor":"1.00","horario":{"solicitacao":"2025-03-10T10:05:00Z"},"status":"EM_PROCESSAMENTO","descricao":"***"})"},
    {"problem echoing the refused document",
     R"({"type":"https://pix.bcb.gov.br/api/v2/error/CobOperacaoInvalida","title":"Cobrança inválida.","status":400,)"
     R"("violacoes":[{"razao":"CPF inválido","propriedade":"cob.devedor.cpf","valor":"12345678909"},)"
     R"({"razao":"Valor","propriedade":"cob.valor.original","valor":"0.00"}]})",
     R"({"type":"https://pix.bcb.gov.br/api/v2/error/CobOperacaoInvalida","title":"Cobrança inválida.","status":400,)"
     R"("violacoes":[{"razao":"CPF inválido","propriedade":"cob.devedor.cpf","valor":"***"},)"
     R"({"razao":"Valor","propriedade":"cob.valor.original","valor":"0.00"}]})"},
    {"token with every token field a provider may add",
     R"({"access_token":"eyJ.a.b","refresh_token":"r-1","id_token":"i-1","token_type":"Bearer","expires_in":3600,)"
     R"("scope":"cob.write cob.read","client_secret":"s"})",
     R"({"access_token":"***","refresh_token":"***","id_token":"***","token_type":"Bearer","expires_in":3600,)"
     R"("scope":"cob.write cob.read","client_secret":"***"})"},
    {"known names holding what they should not",
     R"({"status":{"nome":"Maria"},"loc":"12345678909","pix":["12345678909"],"valor":"12345678909","txid":null,"original":true})",
     R"({"status":{"nome":"***"},"loc":"***","pix":["***"],"valor":"***","txid":null,"original":"***"})"},
    {"a bare list and a bare text", R"(["Maria", {"txid":"t1"}])", R"(["***",{"txid":"t1"}])"},
    {"a bare text", R"("12345678909")", R"("***")"},
    {"texts with quotes and control characters stay one line",
     "{\"detail\":\"linha 1\\nlinha \\\"2\\\"\"}", R"({"detail":"linha 1\u000alinha \"2\""})"},
    {"the token request's form", "grant_type=client_credentials&client_secret=s3gredo",
     "(51 bytes, não JSON)"},
    {"a gateway's page", "<html><body>Erro para Maria, CPF 12345678909</body></html>", "(58 bytes, não JSON)"},
    {"cut JSON", R"({"txid":"abc","devedor":{"nome":"Maria")", "(39 bytes, não JSON)"},
    {"no body", "", ""},
};

} // namespace

TEST(CorpoPSPParaLog, OnlyFieldsKnownToBeHarmlessGoOutAsTheyAre) {
    for (const TCasoCorpo& c : kCorpos) {
        SCOPED_TRACE(std::string(c.caso) + ": " + c.corpo);
        EXPECT_EQ(CorpoPSPParaLog(c.corpo), c.log);
    }
}

TEST(EnderecoPSPSeguro, OnlyHttpsAddressesCarryACredential) {
    const struct {
        const char* url;
        bool seguro;
    } casos[] = {
        {"https://api.psp.com.br/api/v2", true},
        {"  HTTPS://api.psp.com.br/oauth/token ", true},
        {"http://api.psp.com.br/api/v2", false},
        {"api.psp.com.br/api/v2", false},
        {"ftp://api.psp.com.br", false},
        {"httpsx://api.psp.com.br", false},
        {"", false},
    };
    for (const auto& c : casos) EXPECT_EQ(EnderecoPSPSeguro(c.url), c.seguro) << c.url;
}
