#include "payments/boleto/bancos/REVuBancoCitiBank.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

REVU_REGISTRAR_BANCO(TREVuBancoCitiBank, cobCitiBank);

namespace {

using campos::Brancos;
using campos::DataDefinida;
using campos::DiasEntre;
using campos::LetrasEDigitosMaiusculos;
using campos::Zeros;
using T = TREVuTipoOcorrencia;

std::string CodigoComando(T tipo) {
    switch (tipo) {
    case T::toRemessaBaixar: return "02";
    case T::toRemessaConcederAbatimento: return "04";
    case T::toRemessaConcederDesconto: return "07";
    case T::toRemessaAlterarVencimento: return "06";
    case T::toRemessaProtestar: return "09";
    case T::toRemessaSustarProtesto: return "11";
    default: return "01";
    }
}

std::string TipoPessoa(TREVuPessoa p) {
    switch (p) {
    case TREVuPessoa::pFisica: return "1";
    case TREVuPessoa::pJuridica: return "2";
    default: return "9";
    }
}

// The start every detail segment of the batch shares.
std::string InicioSegmento(int sequencia, const char* segmento, const std::string& comando) {
    return "74500013" + CampoNumero(std::to_string(sequencia), 5, "Sequência do registro") + segmento + " " + comando;
}

}  // namespace

TREVuBancoCitiBank::TREVuBancoCitiBank(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_digito = 5;
    m_nome = "CITIBANK";
    m_numero = 745;
    m_tamanhoMaximoNossoNum = 11;
    m_tamanhoAgencia = 5;
    m_tamanhoConta = 12;
    m_tamanhoCarteira = 3;
}

void TREVuBancoCitiBank::EhObrigatorioAgenciaDV() {}
void TREVuBancoCitiBank::EhObrigatorioContaDV() {}

std::string TREVuBancoCitiBank::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    return DigitoModulo11(RestoModulo11(ATitulo.NossoNumero()), "0");
}

std::string TREVuBancoCitiBank::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& cedente = Cedente();
    // The account's 10 digits (the field stores it zero-filled to 12) followed by its digit.
    const std::string conta = PadLeft(RightStr(OnlyNumber(cedente.Conta()), 10), 10, '0') + cedente.ContaDigito;
    const std::string campoLivre = "3" + CampoNumero(Trim(ATitulo.Carteira()), 3, "Carteira") +
                                   (conta.size() > 1 ? conta.substr(1, 9) : std::string()) +
                                   ATitulo.NossoNumero().substr(0, 12) + CalcularDigitoVerificador(ATitulo);
    return MontarCodigoBarrasCampoLivre(ATitulo, campoLivre);
}

std::string TREVuBancoCitiBank::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    return ATitulo.NossoNumero() + "-" + CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoCitiBank::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& c = Cedente();
    return RightStr(c.Agencia(), 5) + (Trim(c.AgenciaDigito).empty() ? "" : "-") + c.AgenciaDigito + "/" + c.Conta() +
           (Trim(c.ContaDigito).empty() ? "" : "-") + c.ContaDigito;
}

std::string TREVuBancoCitiBank::GerarRegistroHeader240(int NumeroRemessa) {
    ValorTotalDocs = Currency();
    const TREVuCedente& c = Cedente();
    const TDateTime agora = Boleto().Agora();
    const std::string tipo = c.TipoInscricao == TREVuPessoa::pFisica ? "1" : "2";
    const std::string documento = LetrasEDigitosMaiusculos(c.CNPJCPF());
    const std::string conta = CampoNumero(OnlyNumber(c.Conta()), 12, "Conta");
    const std::string arquivo = "74500000" + Brancos(9) + tipo + CampoNumero(documento, 14, "CNPJ/CPF do beneficiário") +
                                CampoTexto(c.CodigoCedente, 20) + "00000 " + conta + Brancos(2) + CampoTexto(c.Nome, 30) +
                                CampoTexto("CITIBANK", 30) + Brancos(10) + "1" + FormatDateTime("ddmmyyyy", agora) +
                                FormatDateTime("hhnnss", agora) +
                                CampoNumero(std::to_string(NumeroRemessa), 6, "Número da remessa") + "04001600" +
                                Brancos(69);
    const std::string lote = "74500011R01" + Brancos(2) + "030 " + tipo +
                             CampoNumero(documento, 15, "CNPJ/CPF do beneficiário") + CampoTexto(c.CodigoCedente, 20) +
                             "00000 " + conta + Brancos(2) + CampoTexto(c.Nome, 30) + Brancos(80) + Zeros(8) +
                             FormatDateTime("ddmmyyyy", agora) + Zeros(8) + Brancos(33);
    return arquivo + "\r\n" + lote;
}

std::string TREVuBancoCitiBank::GerarRegistroTransacao240(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    const TREVuSacado& s = ATitulo.Sacado();
    int i = 0;
    const TListadeBoletos& lista = Boleto().ListadeBoletos();
    while (i < lista.Count() && &lista.Objects(i) != &ATitulo) ++i;
    const std::string comando = CodigoComando(ATitulo.OcorrenciaOriginal().Tipo);
    const std::string especie =
        UpperCase(ATitulo.EspecieDoc) == "DM" || UpperCase(ATitulo.EspecieDoc) == "DMI" ? "03" : "99";
    std::string protesto = "300";
    if (DataDefinida(ATitulo.DataProtesto()) && ATitulo.DataProtesto().Value() > ATitulo.Vencimento().Value())
        protesto = "1" + CampoNumero(std::to_string(DiasEntre(ATitulo.Vencimento(), ATitulo.DataProtesto())), 2,
                                     "Dias de protesto");
    // Only the beneficiary issues ("2"); every kind of bank issue is the bank's "1".
    const std::string emissao = c.ResponEmissao == TREVuResponEmissao::tbCliEmite ? "2" : "1";
    const std::string avalistaDocumento =
        CampoNumero(PadRight(LetrasEDigitosMaiusculos(s.SacadoAvalista.CNPJCPF), 15, '0'), 15, "CNPJ/CPF do avalista");
    const std::string avalistaTipo = avalistaDocumento == Zeros(15) ? "0" : TipoPessoa(s.SacadoAvalista.Pessoa);
    const std::string endereco = Trim(s.Logradouro + (s.Numero.empty() ? "" : ", " + s.Numero));
    const std::string cep = CampoNumero(OnlyNumber(s.CEP), 8, "CEP do pagador");
    const bool baixa = DataDefinida(ATitulo.DataBaixa) && ATitulo.DataBaixa.Value() > ATitulo.Vencimento().Value();

    const std::string p =
        InicioSegmento(2 * i + 1, "P", comando) + "00000 " + CampoNumero(OnlyNumber(c.Conta()), 12, "Conta") +
        Brancos(2) + CampoTexto(ATitulo.NossoNumero() + CalcularDigitoVerificador(ATitulo), 12) + Brancos(8) +
        (c.Modalidade.empty() ? std::string(" ") : c.Modalidade.substr(0, 1)) + "1 " + emissao + emissao +
        CampoTexto(ATitulo.NumeroDocumento, 10) + Brancos(5) + FormatDateTime("ddmmyyyy", ATitulo.Vencimento()) +
        CampoValor(ATitulo.ValorDocumento(), 15, "Valor do documento") + "00000 " + especie +
        (ATitulo.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N") + FormatDateTime("ddmmyyyy", ATitulo.DataDocumento) +
        "1" + Zeros(8) + CampoNumero(std::to_string(std::llrint(ATitulo.ValorMoraJuros * 100)), 15, "Juros de mora") +
        "1" +
        (ATitulo.ValorDesconto == Currency() ? Zeros(8) : FormatDateTime("ddmmyyyy", ATitulo.Vencimento())) +
        CampoValor(ATitulo.ValorDesconto, 15, "Valor do desconto") + CampoValor(ATitulo.ValorIOF, 15, "Valor do IOF") +
        CampoValor(ATitulo.ValorAbatimento, 15, "Valor do abatimento") + CampoTexto(ATitulo.NumeroDocumento, 25) +
        protesto + (baixa ? "1" : "2") + Brancos(3) + "09" + Zeros(10) + " ";
    const std::string q = InicioSegmento(2 * i + 2, "Q", comando) + TipoPessoa(s.Pessoa) +
                          CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 15, "CNPJ/CPF do pagador") +
                          CampoTexto(s.NomeSacado, 40) + CampoTexto(endereco, 40) + CampoTexto(s.Bairro, 15) + cep +
                          CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) + avalistaTipo + avalistaDocumento +
                          CampoTexto(s.SacadoAvalista.NomeAvalista, 40) + Zeros(9) + Brancos(22);
    ValorTotalDocs += ATitulo.ValorDocumento();
    return p + "\r\n" + q;
}

std::string TREVuBancoCitiBank::GerarRegistroTrailler240(TStringList& aRemessa) {
    QtdRegsLote = 0;
    QtdRegsCobranca = 0;
    VlrRegsCobranca = Currency();
    const int itens = aRemessa.Count();
    const std::string lote = "74500015" + Brancos(9) + CampoNumero(std::to_string(2 * itens), 6, "Registros do lote") +
                             CampoNumero(std::to_string(itens - 1), 6, "Títulos do lote") +
                             CampoValor(ValorTotalDocs, 17, "Valor dos títulos") + Zeros(69) + Brancos(125);
    const std::string arquivo = "74599999" + Brancos(9) + "000001" +
                                CampoNumero(std::to_string(2 * itens + 2), 6, "Registros do arquivo") + "000000" +
                                Brancos(205);
    return lote + "\r\n" + arquivo;
}
