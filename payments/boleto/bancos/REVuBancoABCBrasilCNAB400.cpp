// Banco ABC Brasil's CNAB 400 remittance (detail, guarantor, message and NF-e records) and return.

#include "payments/boleto/bancos/REVuBancoABCBrasil.h"

#include "payments/boleto/bancos/REVuBancoCNAB400ABC.h"
#include "payments/boleto/bancos/REVuBancoPine.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

using campos::Brancos;

void TREVuBancoABCBrasil::GerarRegistroHeader400(int, TStringList& aRemessa) {
    aRemessa.Add(MontarHeader400SemNumero(CampoNumero(IntToStr(m_numero), 3, "Número do banco"), m_nome,
                                          Cedente().CodigoTransmissao));
}

void TREVuBancoABCBrasil::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    // The bank's instruction codes are Pine's.
    aRemessa.Add(MontarDetalheABC400(*this, ATitulo, Cedente().CodigoTransmissao,
                                     TREVuBancoPine::CodigoOcorrenciaRemessa(ATitulo.OcorrenciaOriginal().Tipo),
                                     aRemessa.Count() + 1));
    MontarRegistroBeneficiarioFinal400(ATitulo, aRemessa);
    MontarRegistroMensagem400(ATitulo, aRemessa);
    if (ATitulo.ListaDadosNFe().Count() > 0) GerarRegistrosNFe(ATitulo, aRemessa);
}

void TREVuBancoABCBrasil::MontarRegistroBeneficiarioFinal400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuSacadoAvalista& a = ATitulo.Sacado().SacadoAvalista;
    if (a.CNPJCPF.empty()) return;
    aRemessa.Add(MontarRegistroSacadorAvalista400(a, a.Pessoa == TREVuPessoa::pFisica ? "03" : "04",
                                                  aRemessa.Count() + 1));
}

void TREVuBancoABCBrasil::MontarRegistroMensagem400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuListaTextos& fonte =
        Trim(ATitulo.Emissao().Informativo.Text()).empty() ? ATitulo.Mensagem : ATitulo.Emissao().Informativo;
    if (Trim(fonte.Text()).empty()) return;
    std::string registro = "20";
    for (int i = 0; i < 5; ++i) registro += CampoTexto(i < fonte.Count() ? fonte[i] : std::string(), 69);
    aRemessa.Add(registro + Brancos(47) + CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro"));
}

void TREVuBancoABCBrasil::GerarRegistrosNFe(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    AdicionarRegistrosNFe400(ATitulo, 3, aRemessa);
}

std::vector<std::pair<int, int>> TREVuBancoABCBrasil::CamposCaixaPreservada(const std::string& ARegistro) const {
    return CamposNFe400(ARegistro);
}

// --- CNAB 400 return -------------------------------------------------------------------------------

void TREVuBancoABCBrasil::LerRetorno400(TStringList& ARetorno) { LerRetornoABC400(*this, ARetorno); }
