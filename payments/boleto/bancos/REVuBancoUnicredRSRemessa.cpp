// Unicred RS remittances: the CNAB 240 segments P, Q and R (the base's headers and trailers) and
// the CNAB 400 detail with the base's message record (the base's header and trailer).

#include "payments/boleto/bancos/REVuBancoUnicredRS.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "platform/rtl/SysUtils.h"

namespace {

using campos::Brancos;
using campos::DataDefinida;
using campos::DataOuZeros;
using campos::LetrasEDigitosMaiusculos;
using campos::Zeros;

std::string Data8(TDateTime d) { return DataOuZeros(d, "ddmmyyyy"); }
using campos::Data6;

// A fixed-point amount of a title's floating field (interest, fine) in cents.
std::string Centavos(double valor, int largura, std::string_view campo) {
    return CampoValor(Currency::FromDouble(valor, TRoundingMode::HalfEven), largura, campo);
}

// The digits of `texto` without their leading zeros ("0" for none); the text is refused naming
// `campo` unless it is digits.
std::string Inteiro(const std::string& texto, std::string_view campo) {
    const std::string t = Trim(texto);
    if (!SoDigitos(t)) throw EREVuBoleto(std::string(campo) + " deve ter apenas dígitos: \"" + TextoRemessa(t) + "\"");
    const std::size_t i = t.find_first_not_of('0');
    return i == std::string::npos ? std::string("0") : t.substr(i);
}

}  // namespace

std::string TREVuBancoUnicredRS::NumeroCNAB400(const std::string& texto, int largura, std::string_view campo) {
    const std::string digitos = OnlyNumber(texto);
    return CampoNumero(digitos.empty() ? std::string("0") : Inteiro(digitos, campo), largura, campo);
}

std::string TREVuBancoUnicredRS::CarteiraCNAB400(TREVuTitulo& ATitulo) {
    return CampoNumero(Inteiro(ATitulo.Carteira(), "Carteira"), 3, "Carteira");
}

std::string TREVuBancoUnicredRS::PagadorCNAB400(TREVuTitulo& ATitulo) {
    const TREVuSacado& s = ATitulo.Sacado();
    return DefineTipoSacado(ATitulo) + CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") +
           CampoTexto(s.NomeSacado, 40) + CampoTexto(s.Logradouro + " " + s.Numero, 40) + CampoTexto(s.Bairro, 12) +
           CampoNumero(OnlyNumber(s.CEP), 8, "CEP do pagador") + CampoTexto(s.Cidade, 20) + CampoTexto(s.UF, 2) +
           Brancos(38);
}

void TREVuBancoUnicredRS::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    // The carteira first: its digits also enter the nosso-número digit.
    const std::string carteira = CarteiraCNAB400(t);
    std::string nossoNumero, digito;
    DefineNossoNumeroEDigito(t, nossoNumero, digito);
    const std::string agencia = NumeroCNAB400(c.Agencia(), 5, "Agência");
    const std::string conta = NumeroCNAB400(c.Conta(), 7, "Conta");
    const std::string contaDigito = TextoRemessa(c.ContaDigito);
    const std::string registro =
        "1" + agencia + TextoRemessa(c.AgenciaDigito) + PadLeft(conta, DefineTamanhoConta(), '0') + contaDigito + "0" +
        carteira + agencia + conta + contaDigito +
        CampoTexto(t.SeuNumero, 25) + "091" + "00" + CampoNumero(nossoNumero + digito, 15, "Nosso Número") +
        CampoValor(t.Emissao().ValorDescontoAntDia, 10, "Desconto por dia de antecipação") + "0" + Brancos(12) + "0" +
        Brancos(2) + TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal().Tipo) + CampoTexto(t.NumeroDocumento, 10) +
        Data6(t.Vencimento()) + CampoValor(t.ValorDocumento(), 13, "Valor do documento") + Zeros(11) +
        Data6(t.DataDocumento) + DefineInstrucaoProtestoCNAB400(t) + Centavos(t.ValorMoraJuros, 13, "Juros de mora") +
        Data6(t.DataDesconto) + CampoValor(t.ValorDesconto, 13, "Valor do desconto") +
        CampoNumero(nossoNumero, 10, "Nosso Número") + CampoDigito(digito, "Dígito do nosso número") + "00" +
        CampoValor(t.ValorAbatimento, 13, "Valor do abatimento") + PagadorCNAB400(t) +
        CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro");
    const std::string mensagem = MontaInstrucoesCNAB400(t, aRemessa.Count() + 1);
    aRemessa.Add(registro);
    if (!mensagem.empty()) aRemessa.Add(mensagem);
}

std::string TREVuBancoUnicredRS::GerarRegistroHeader240(int NumeroRemessa) {
    // The segments are numbered from the counters; a remittance that failed before its trailer
    // must not leave them to the next.
    QtdRegsLote = 0;
    QtdRegsCobranca = 0;
    VlrRegsCobranca = Currency();
    return TREVuBancoClass::GerarRegistroHeader240(NumeroRemessa);
}

std::string TREVuBancoUnicredRS::GerarRegistroTransacao240(TREVuTitulo& ATitulo) {
    TREVuTitulo& t = ATitulo;
    TSegmentoP p;
    p.carteira = CarteiraNossoNumero(t);
    p.documento = CampoTexto(t.NumeroDocumento, 15);
    p.juros = t.ValorMoraJuros > 0 ? Centavos(t.ValorMoraJuros, 15, "Juros de mora") : Zeros(15);
    const bool protesto = DataDefinida(t.DataProtesto()) && t.DiasDeProtesto() > 0;
    const std::string tipoDias = DefineTipoDiasProtesto(t);
    p.protesto = (protesto ? tipoDias : std::string("3")) +
                 (tipoDias != "3" ? CampoNumero(IntToStr(t.DiasDeProtesto()), 2, "Dias de protesto") : "00");
    return MontarSegmentos(t, p, ValorMulta(t, DefineCodigoMulta(t), 15));
}

std::string TREVuBancoUnicredRS::ValorMulta(const TREVuTitulo& ATitulo, const std::string& codigo, int largura) {
    const TREVuTitulo& t = ATitulo;
    switch (StrToIntDef(codigo, 3)) {
    case 1:
        if (t.MultaValorFixo) return Centavos(t.PercentualMulta, largura, "Multa");
        return Centavos(t.PercentualMulta / 100.0 * t.ValorDocumento().ToDouble(), largura, "Multa");
    case 2: return Centavos(t.PercentualMulta, largura, "Multa");
    default: return Zeros(largura);
    }
}

std::string TREVuBancoUnicredRS::MontarSegmentos(TREVuTitulo& ATitulo, const TSegmentoP& p, const std::string& multa) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const std::string movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal().Tipo);
    std::string nossoNumero, digito;
    DefineNossoNumeroEDigito(t, nossoNumero, digito);
    const bool desconto = t.ValorDesconto > Currency();
    const std::string banco = CampoNumero(IntToStr(m_numero), 3, "Número do banco");
    // The segments written are numbered one after the other: a title without a fine has no R.
    const auto inicio = [&](const char* segmento) {
        ++QtdRegsLote;
        return banco + "0001" + "3" + CampoNumero(IntToStr(QtdRegsLote), 5, "Sequência do registro") + segmento +
               " " + movimento;
    };

    std::string registros =
        inicio("P") + CampoNumero(c.Agencia(), 5, "Agência") + PadRight(TextoRemessa(c.AgenciaDigito), 1) +
        CampoNumero(c.Conta(), 12, "Conta") + DefineCampoDigitoConta() + "0" +
        PadRight(nossoNumero + digito, 11, '0') + Brancos(8) + p.carteira +
        Brancos(4) + p.documento + Data8(t.Vencimento()) + CampoValor(t.ValorDocumento(), 15, "Valor do documento") +
        Brancos(6) + "N" + p.caucionada + DefineAceite(t) + Data8(t.DataDocumento) + DefineCodigoMoraJuros(t) +
        Brancos(8) + p.juros + DefineCodigoDesconto(t) + DefineDataDesconto(t, "ddmmyyyy") +
        (desconto ? CampoValor(t.ValorDesconto, 15, "Valor do desconto") : Zeros(15)) + Brancos(15) +
        CampoValor(t.ValorAbatimento, 15, "Valor do abatimento") + CampoTexto(t.SeuNumero, 25) + p.protesto +
        Brancos(4) + "09" + Zeros(10) + " ";

    const TREVuSacado& s = t.Sacado();
    const TREVuSacadoAvalista& a = s.SacadoAvalista;
    const std::string tipoAvalista = a.Pessoa == TREVuPessoa::pJuridica ? "2" : !a.CNPJCPF.empty() ? "1" : "0";
    registros += "\r\n" + inicio("Q") + (s.Pessoa == TREVuPessoa::pJuridica ? "2" : "1") +
                 CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 15, "CNPJ/CPF do pagador") +
                 CampoTexto(s.NomeSacado, 40) + CampoTexto(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40) +
                 CampoTexto(s.Bairro, 15) + CampoNumero(OnlyNumber(s.CEP), 8, "CEP do pagador") +
                 CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) + tipoAvalista +
                 CampoNumero(LetrasEDigitosMaiusculos(a.CNPJCPF), 15, "CNPJ/CPF do avalista") +
                 CampoTexto(a.NomeAvalista, 40) + Brancos(31);

    if (t.PercentualMulta > 0)
        registros += "\r\n" + inicio("R") + Brancos(48) + DefineCodigoMulta(t) + Brancos(8) + multa + Brancos(151);
    return registros;
}
