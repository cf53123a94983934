#include "payments/boleto/bancos/REVuBancoUnicredSC.h"

#include "payments/boleto/bancos/REVuBancoBradesco.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/SysUtils.h"

REVU_REGISTRAR_BANCO(TREVuBancoUnicredSC, cobUnicredSC);

namespace {

using campos::Brancos;
using campos::Data6;
using campos::LetrasEDigitosMaiusculos;

}  // namespace

TREVuBancoUnicredSC::TREVuBancoUnicredSC(TREVuBanco& owner) : TREVuBancoUnicredRS(owner) {
    m_digito = 2;
    m_nome = "BRADESCO";
    m_numero = 237;
    m_tamanhoMaximoNossoNum = 11;
    m_tamanhoAgencia = 4;
    m_tamanhoConta = 7;
    m_tamanhoCarteira = 3;
    m_codParametroMovimento = "MX";
    m_moduloMultiplicadorFinal = 7;
}

std::string TREVuBancoUnicredSC::DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    return CampoLivreBradesco(CampoNumero(OnlyNumber(c.Agencia()), m_tamanhoAgencia, "Agência"),
                              CarteiraNossoNumero(ATitulo), PadLeft(ATitulo.NossoNumero(), 11, '0'), c.Conta());
}

std::string TREVuBancoUnicredSC::DefineEspecieDoc(TREVuTitulo& ATitulo) {
    static const char* const kEspecies[][2] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"}, {"REC", "05"},
                                               {"LC", "10"}, {"ND", "11"}, {"DS", "12"}, {"OU", "99"}};
    const std::string especie = Trim(ATitulo.EspecieDoc);
    for (const auto& e : kEspecies)
        if (especie == e[0]) return e[1];
    return ATitulo.EspecieDoc;
}

void TREVuBancoUnicredSC::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();
    std::string nossoNumero, digito;
    DefineNossoNumeroEDigito(t, nossoNumero, digito);
    const std::string primeiraMensagem = t.Mensagem.Count() > 0 ? t.Mensagem[0] : std::string();

    const std::string registro =
        "1" + Brancos(19) + "0" + "009" + "0" + NumeroCNAB400(c.Agencia(), 4, "Agência") +
        NumeroCNAB400(c.Conta(), 7, "Conta") +
        CampoDigito(c.ContaDigito, "Dígito da conta") + CampoTexto(t.SeuNumero, 25) + "000" +
        (t.PercentualMulta > 0 ? "2" : "0") + CampoDecimal(t.PercentualMulta > 0 ? t.PercentualMulta : 0, 4, "Multa") +
        CampoNumero(nossoNumero, 11, "Nosso Número") + CampoDigito(digito, "Dígito do nosso número") +
        CampoValor(t.Emissao().ValorDescontoAntDia, 10, "Desconto por dia de antecipação") + "2" + Brancos(12) + "2" +
        Brancos(2) + CampoNumero(TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal().Tipo), 2, "Código de movimento") +
        CampoTexto(t.NumeroDocumento, 10) + Data6(t.Vencimento()) +
        CampoValor(t.ValorDocumento(), 13, "Valor do documento") + "000" + "00000" +
        CampoTexto(DefineEspecieDoc(t), 2) + "N" + Data6(t.DataDocumento) + DefineInstrucaoProtestoCNAB400(t) +
        CampoDecimal(t.ValorMoraJuros, 13, "Juros de mora") + Data6(t.DataDesconto) +
        CampoValor(t.ValorDesconto, 13, "Valor do desconto") + CampoValor(t.ValorIOF, 13, "Valor do IOF") +
        CampoValor(t.ValorAbatimento, 13, "Valor do abatimento") + DefineTipoSacado(t) +
        CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") + CampoTexto(s.NomeSacado, 40) +
        CampoTexto(s.Logradouro + " " + s.Numero, 40) + CampoTexto(primeiraMensagem, 12) +
        // The CEP by its digits: "01234-567" held as typed would lose its last digit in eight positions.
        CampoNumero(OnlyNumber(s.CEP), 8, "CEP do pagador") + CampoTexto(s.Bairro, 20) + CampoTexto(s.Cidade, 38) +
        CampoTexto(s.UF, 2) + CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro");
    aRemessa.Add(registro);
    const std::string mensagem = MontaInstrucoesCNAB400(t, aRemessa.Count());
    if (!mensagem.empty()) aRemessa.Add(mensagem);
}
