#include "payments/boleto/bancos/REVuBancoCresol.h"

#include "payments/boleto/bancos/REVuBancoBradesco.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/SysUtils.h"

REVU_REGISTRAR_BANCO(TREVuBancoCresol, cobBancoCresol);

namespace {

using campos::Brancos;
using campos::DataOuZeros;
using campos::LetrasEDigitosMaiusculos;
using campos::Zeros;
using T = TREVuTipoOcorrencia;

std::string Movimento240(T tipo) {
    switch (tipo) {
    case T::toRemessaBaixar: return "02";
    case T::toRemessaConcederAbatimento: return "04";
    case T::toRemessaCancelarAbatimento: return "05";
    case T::toRemessaAlterarVencimento: return "06";
    case T::toRemessaProtestar: return "09";
    case T::toRemessaCancelarInstrucaoProtestoBaixa: return "10";
    case T::toRemessaCancelarInstrucaoProtesto: return "11";
    default: return "01";
    }
}

std::string Emissao(TREVuResponEmissao responsavel) {
    switch (responsavel) {
    case TREVuResponEmissao::tbBancoEmite: return "1";
    case TREVuResponEmissao::tbBancoReemite: return "3";
    case TREVuResponEmissao::tbBancoNaoReemite: return "4";
    // The bank has no code for a boleto it pre-issues: the beneficiary completes and sends it.
    default: return "2";
    }
}

std::string Especie240(const std::string& especie) {
    static const char* const kEspecies[][2] = {{"CH", "01"}, {"DM", "02"}, {"DMI", "02"}, {"DS", "04"},
                                               {"DSI", "04"}, {"DR", "06"}, {"LC", "07"},  {"NP", "12"},
                                               {"RC", "17"}, {"ND", "19"}, {"BDP", "32"}};
    for (const auto& e : kEspecies)
        if (especie == e[0]) return e[1];
    return "99";
}

std::string Data8(TDateTime data) { return DataOuZeros(data, "ddmmyyyy"); }

}  // namespace

TREVuBancoCresol::TREVuBancoCresol(TREVuBanco& owner) : TREVuBancoCresolSCRS(owner) {
    m_nome = "Cresol";
    m_numero = 133;
    m_digito = 3;
    m_codigosMoraAceitos = "012";
    m_numeroCorrespondente = 0;
    m_layoutVersaoArquivo = 84;
    m_layoutVersaoLote = 42;
}

std::string TREVuBancoCresol::DefineCodigoMulta(TREVuTitulo& ATitulo) {
    return ATitulo.PercentualMulta > 0 ? "2" : "1";
}

int TREVuBancoCresol::DefinePosicaoNossoNumeroRetorno() {
    return Boleto().LayoutRemessa == TREVuLayoutRemessa::c240 ? 38 : 71;
}

std::string TREVuBancoCresol::DefinerCnpjCPFRetorno240(const std::string& ALinha) {
    return LetrasEDigitosMaiusculos(campos::Campo(ALinha, 18, 1) == "2" ? campos::Campo(ALinha, 19, 14)
                                                                          : campos::Campo(ALinha, 22, 11));
}

std::string TREVuBancoCresol::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    return ATitulo.NossoNumero() + "-" + CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoCresol::GerarRegistroHeader240(int NumeroRemessa) {
    // The segments are numbered from QtdRegsLote: a remittance that failed before its trailer
    // must not leave its count to the next one.
    QtdRegsLote = 0;
    QtdRegsCobranca = 0;
    VlrRegsCobranca = Currency();
    const TRestaurarIdentidade restaurar(*this);
    m_nome = "CRESOL CONFEDERAÇÃO";
    return TREVuBancoClass::GerarRegistroHeader240(NumeroRemessa);
}

std::string TREVuBancoCresol::GerarRegistroTransacao240(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    TREVuSacado& s = t.Sacado();
    if (t.CodigoMora().empty() && t.ValorMoraJuros > 0) {
        if (t.CodigoMoraJuros == TREVuCodigoJuros::cjValorDia) t.SetCodigoMora("1");
        else if (t.CodigoMoraJuros == TREVuCodigoJuros::cjTaxaMensal) t.SetCodigoMora("2");
        else throw Exception("Informar CodigoMoraJuros (cjValordia/cjTaxaMensal) !");
    }
    s.Pessoa = Length(LetrasEDigitosMaiusculos(s.CNPJCPF)) > 11 ? TREVuPessoa::pJuridica : TREVuPessoa::pFisica;

    const std::string movimento = Movimento240(t.OcorrenciaOriginal().Tipo);
    const std::string banco = CampoNumero(IntToStr(m_numero), 3, "Número do banco");
    // Each segment takes the next number of the batch, once the fields before it are built.
    int sequencia = QtdRegsLote;
    const auto inicio = [&](const char* segmento) {
        return banco + "0001" + "3" + CampoNumero(IntToStr(++sequencia), 5, "Sequência do lote") + segmento + " " +
               movimento;
    };

    const std::string& nossoNumero = t.NossoNumero();
    const bool semNumero = nossoNumero.find_first_not_of('0') == std::string::npos;
    const std::string numeroEDigito =
        semNumero ? Zeros(12)
                  : CampoNumero(nossoNumero, 11, "Nosso Número") +
                        CampoDigito(CalcularDigitoVerificador(t), "Dígito do nosso número");
    const bool protesto = t.DiasDeProtesto() > 0;
    const std::string p =
        inicio("P") + CampoNumero(OnlyNumber(c.Agencia()), 5, "Agência") + "0" +
        CampoNumero(OnlyNumber(c.Conta()), 12, "Conta") + CampoDigito(c.ContaDigito, "Dígito da conta") + " " +
        Zeros(8) + numeroEDigito + CampoTexto(t.Carteira(), 1) + "0" + "0" + Emissao(c.ResponEmissao) +
        DefineCarteiraEnvio(t) + CampoTexto(t.NumeroDocumento, 15) + Data8(t.Vencimento()) +
        CampoValor(t.ValorDocumento(), 15, "Valor do documento") + "00000" + " " + Especie240(t.EspecieDoc) +
        DefineAceite(t) + Data8(t.DataDocumento) + PadRight(TextoRemessa(t.CodigoMora()), 1, '0') +
        DefineDataMoraJuros(t, "ddmmyyyy") +
        CampoDecimal(t.ValorMoraJuros > 0 ? t.ValorMoraJuros : 0, 15, "Juros de mora") +
        TipoDescontoToString(t.TipoDesconto) + DefineDataDesconto(t, "ddmmyyyy") +
        (t.ValorDesconto > Currency() ? CampoValor(t.ValorDesconto, 15, "Valor do desconto") : Zeros(15)) +
        CampoValor(t.ValorIOF, 15, "Valor do IOF") + CampoValor(t.ValorAbatimento, 15, "Valor do abatimento") +
        CampoTexto(t.SeuNumero, 25) + (protesto ? "1" : "3") +
        // More days than two digits hold are refused: cut, 120 would be sent as 12.
        (protesto ? CampoNumero(IntToStr(t.DiasDeProtesto()), 2, "Dias de protesto") : "00") + "0" + Brancos(3) +
        "09" + Zeros(11);

    const std::string q =
        inicio("Q") + (s.Pessoa == TREVuPessoa::pJuridica ? "2" : "1") +
        CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 15, "CNPJ/CPF do pagador") + CampoTexto(s.NomeSacado, 40) +
        CampoTexto(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40) + CampoTexto(s.Bairro, 15) +
        // The CEP by its digits: held as typed, "01234-567" would lose its last digit.
        CampoNumero(OnlyNumber(s.CEP), 8, "CEP do pagador") + CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) + "0" +
        Zeros(15) + Brancos(40) + "000" + Brancos(28);

    std::string segmentos = p + "\r\n" + q;
    const auto nenhum = TREVuTipoDesconto::tdNaoConcederDesconto;
    if (t.Emissao().TipoDesconto2 != nenhum || t.Emissao().TipoDesconto3 != nenhum || t.PercentualMulta > 0) {
        segmentos += "\r\n" + inicio("R") + DescontosAdicionais240(*this, t) + DefineCodigoMulta(t) +
                     DefineDataMulta(t, "ddmmyyyy") +
                     (t.PercentualMulta > 0 ? CampoDecimal(t.PercentualMulta, 15, "Multa") : Zeros(15)) + Brancos(110) +
                     Zeros(8) + "000" + "00000" + " " + Zeros(12) + " " + " " + "0" + Brancos(9);
    }
    QtdRegsLote = sequencia;
    return segmentos;
}
