#include "payments/boleto/bancos/REVuBancoAthenaBradesco.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"

REVU_REGISTRAR_BANCO(TREVuBancoAthenaBradesco, cobBancoAthenaBradesco);

void TREVuBancoAthenaBradesco::GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) {
    aRemessa.Add(MontarHeader400(NumeroRemessa, Cedente().Nome, "000", "ATHENABANCO", Boleto().Agora()));
}

void TREVuBancoAthenaBradesco::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    std::string linha = MontarRegistroTransacao400(ATitulo, aRemessa);
    linha.replace(20, 17, campos::Zeros(17));
    aRemessa.Add(linha);
}
