#include "payments/boleto/bancos/REVuBancoAmazonia.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

REVU_REGISTRAR_BANCO(TREVuBancoAmazonia, cobBancoDaAmazonia);

namespace {

using campos::DataDefinida;
using campos::Brancos;
using campos::LetrasEDigitosMaiusculos;
using campos::Zeros;


using campos::DiasEntre;

std::string Primeiro(std::string_view texto, char vazio) {
    const std::string t = TextoRemessa(texto);
    return t.empty() ? std::string(1, vazio) : Copy(t, 1, 1);
}

// A text cut or filled with blanks on the left: the bank right-aligns the payer's data.
std::string AlinhadoDireita(std::string_view texto, int largura) {
    return PadLeft(Copy(RemoverAcentosRemessa(TextoRemessa(texto)), 1, largura), largura, ' ');
}

// A nosso número of zeros only, or one that is no number, counts as none (a 20-digit number is
// compared by its digits, not as an integer that would overflow).
bool NumeroZero(const std::string& numero) {
    const std::string t = Trim(numero);
    return !SoDigitos(t) || t.find_first_not_of('0') == std::string::npos;
}

bool CarteiraRegistrada(const std::string& carteira) { return carteira == "001"; }

}  // namespace

std::string CalcularRestoModulo11(std::string_view texto) {
    static const int kPesos[11] = {7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
    int soma = 0;
    for (std::size_t i = 0; i < 11 && i < texto.size(); ++i)
        if (texto[i] >= '0' && texto[i] <= '9') soma += (texto[i] - '0') * kPesos[i];
    return std::to_string(soma % 11);
}

TREVuBancoAmazonia::TREVuBancoAmazonia(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_numero = 3;
    m_digito = 5;
    m_nome = "Banco da Amazônia";
    m_tamanhoMaximoNossoNum = 16;
    m_tamanhoAgencia = 3;
    m_tamanhoConta = 7;
    m_tamanhoCarteira = 3;
    m_codigosMoraAceitos = "123";
}

// --- Nosso número --------------------------------------------------------------------------------

int TREVuBancoAmazonia::CalcularTamMaximoNossoNumero(const std::string& Carteira, const std::string&,
                                                     const std::string&) {
    int tamanho = CarteiraRegistrada(Carteira) ? 20 : 10;
    const std::string convenio = Trim(Cedente().Convenio);
    if (Cedente().Convenio.empty())
        throw Exception("Banco da Amazonia requer que o número do convênio seja informado.");
    if (Length(convenio) <= 4 && tamanho != 20) tamanho = 16;
    return tamanho;
}

std::string TREVuBancoAmazonia::FormatarNossoNumero(TREVuTitulo& ATitulo) {
    const int tamanho = CalcularTamMaximoNossoNumero(ATitulo.Carteira(), ATitulo.NossoNumero(), "");
    const std::string numero = Copy(ATitulo.NossoNumero(), 1, tamanho);
    return CarteiraRegistrada(ATitulo.Carteira()) ? PadRight(numero, tamanho, ' ') : PadLeft(numero, tamanho, '0');
}

std::string TREVuBancoAmazonia::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    const int tamanho = REVuBanco().TamanhoMaximoNossoNum();
    const std::string digitos = Copy(OnlyNumber(ATitulo.NossoNumero()), 1, tamanho);
    const std::string texto =
        CarteiraRegistrada(ATitulo.Carteira()) ? PadRight(digitos, tamanho, ' ') : PadLeft(digitos, tamanho, '0');
    const int resto = StrToIntDef(CalcularRestoModulo11(texto), 0);
    if (resto == 0) return "0";
    if (resto == 1) return "X";
    return std::to_string(11 - resto);
}

// --- Barcode and printed fields ------------------------------------------------------------------

std::string TREVuBancoAmazonia::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& cedente = Cedente();
    std::string livre;
    if (CarteiraRegistrada(ATitulo.Carteira())) {
        const std::string numero = OnlyNumber(ATitulo.NossoNumero());
        livre = cedente.Agencia() + cedente.AgenciaDigito + RightStr(numero, 7) +
                FormatDateTime("ddmmyy", ATitulo.Vencimento()) + Zeros(8);
    } else {
        const int tamanho = REVuBanco().TamanhoMaximoNossoNum();
        livre = Copy(PadLeft(OnlyNumber(cedente.Agencia()), m_tamanhoAgencia, '0'), 1, m_tamanhoAgencia) +
                Copy(PadLeft(OnlyNumber(cedente.AgenciaDigito), 1, '0'), 1, 1) +
                Copy(PadLeft(OnlyNumber(cedente.Convenio), 4, '0'), 1, 4) +
                Copy(PadLeft(OnlyNumber(ATitulo.NossoNumero()), tamanho, '0'), 1, tamanho) + "8";
    }
    // A free field of another length (an agency of four digits, say) would give a barcode no
    // reader accepts.
    if (!SoDigitos(livre) || livre.size() != 25)
        throw EREVuBoleto("Campo livre do código de barras deve ter 25 dígitos: \"" + livre + "\"");
    const std::string texto = "0039" + CalcularFatorVencimento(ATitulo.Vencimento()) +
                              CampoValor(ATitulo.ValorDocumento(), 10, "Valor do documento") + livre;
    return texto.substr(0, 4) + CalcularDigitoCodigoBarras(texto) + texto.substr(4);
}

std::string TREVuBancoAmazonia::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    std::string campo = FormatarNossoNumero(ATitulo);
    if (Cedente().Convenio.size() == 4 && !CarteiraRegistrada(ATitulo.Carteira()))
        campo += "." + CalcularDigitoVerificador(ATitulo);
    return campo;
}

std::string TREVuBancoAmazonia::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& cedente = Cedente();
    return cedente.Agencia() + "-" + cedente.AgenciaDigito + " / " +
           IntToStr(StrToInt64Def(cedente.Conta(), 0)) + "-" + cedente.ContaDigito;
}

// --- Remittance file name ------------------------------------------------------------------------

std::string TREVuBancoAmazonia::CalcularNomeArquivoRemessa() {
    const TREVuBoleto& boleto = Boleto();
    const std::string pasta = PastaArquivoRemessa();
    if (!boleto.NomeArqRemessa.empty()) return pasta + boleto.NomeArqRemessa;
    const std::string sufixo = boleto.LayoutRemessa == TREVuLayoutRemessa::c400 ? "_CNAB400REM" : "_CNAB240REM";
    // Three places only: past 999 the next name would repeat one already sent that day.
    return NomeArquivoRemessaLivre(pasta + "VAN_AMZ" + FormatDateTime("yyyymmdd", boleto.Agora()) +
                                       PadLeft(Cedente().CodigoCedente, 10, '0') + sufixo + ".",
                                   3, "");
}

// --- CNAB 400: the bank takes none ---------------------------------------------------------------

void TREVuBancoAmazonia::GerarRegistroHeader400(int, TStringList&) { throw Exception("CNAB 400 não implementado."); }

void TREVuBancoAmazonia::GerarRegistroTransacao400(TREVuTitulo&, TStringList&) {
    throw Exception("CNAB 400 não implementado.");
}

void TREVuBancoAmazonia::GerarRegistroTrailler400(TStringList&) { throw Exception("CNAB 400 não implementado."); }

// --- CNAB 240 ------------------------------------------------------------------------------------

std::string TREVuBancoAmazonia::GerarRegistroHeader240(int NumeroRemessa) {
    const TREVuBoleto& boleto = Boleto();
    const TREVuCedente& cedente = Cedente();
    const TDateTime agora = boleto.Agora();
    const std::string inscricao = cedente.TipoInscricao == TREVuPessoa::pFisica ? "1" : "2";
    const std::string documento = LetrasEDigitosMaiusculos(cedente.CNPJCPF());
    const std::string convenio = PadRight(OnlyNumber(cedente.Convenio), 20, ' ');
    const std::string contaCompleta = CampoNumero(OnlyNumber(cedente.Agencia()), 5, "Agência") +
                                      Primeiro(cedente.AgenciaDigito, '0') + CampoNumero(cedente.Conta(), 12, "Conta") +
                                      Primeiro(cedente.ContaDigito, '0') + " ";
    const std::string nome = CampoTexto(RemoverAcentosRemessa(cedente.Nome), 30);
    const std::string arquivo =
        "003" "0000" "0" + Brancos(9) + inscricao + CampoNumero(documento, 14, "CNPJ/CPF do beneficiário") + convenio +
        contaCompleta + nome + CampoTexto("BANCO DA AMAZONIA", 30) + Brancos(10) + "1" +
        FormatDateTime("ddmmyyyy", agora) + FormatDateTime("hhnnss", agora) +
        CampoNumero(IntToStr(NumeroRemessa), 6, "Número da remessa") + "090" "00000" + Brancos(20) +
        CampoTexto(boleto.Homologacao ? "REMESSA-TESTE" : "REMESSA-PRODUCAO", 20) + Brancos(29);
    const std::string lote = "003" "0001" "1" "R" "01" + Brancos(2) + "047" " " + inscricao +
                             CampoNumero(documento, 15, "CNPJ/CPF do beneficiário") + convenio + contaCompleta + nome +
                             Brancos(40) + Brancos(40) + CampoNumero(IntToStr(NumeroRemessa), 8, "Número da remessa") +
                             FormatDateTime("ddmmyyyy", agora) + Zeros(8) + Brancos(33);
    return arquivo + "\r\n" + lote;
}

std::string TREVuBancoAmazonia::GerarRegistroTransacao240(TREVuTitulo& ATitulo) {
    using T = TREVuTipoOcorrencia;
    const TREVuCedente& cedente = Cedente();
    const TREVuSacado& sacado = ATitulo.Sacado();

    int indice = 0;
    const auto& titulos = Boleto().ListadeBoletos();
    while (indice < titulos.Count() && &titulos.Objects(indice) != &ATitulo) ++indice;

    std::string movimento = "01";
    switch (ATitulo.OcorrenciaOriginal().Tipo) {
    case T::toRemessaBaixar: movimento = "02"; break;
    case T::toRemessaConcederAbatimento: movimento = "04"; break;
    case T::toRemessaCancelarAbatimento: movimento = "05"; break;
    case T::toRemessaConcederDesconto: movimento = "07"; break;
    case T::toRemessaCancelarDesconto: movimento = "08"; break;
    case T::toRemessaAlterarVencimento: movimento = "06"; break;
    case T::toRemessaProtestar: movimento = "09"; break;
    case T::toRemessaCancelarInstrucaoProtesto: movimento = "10"; break;
    case T::toRemessaDispensarJuros: movimento = "31"; break;
    case T::toRemessaAlterarNomeEnderecoSacado: movimento = "12"; break;
    default: break;
    }

    static const struct {
        const char* especie;
        const char* codigo;
    } kEspecies[] = {{"DM", "02"}, {"RC", "17"}, {"NP", "12"}, {"NS", "16"}, {"ND", "19"}, {"DS", "04"}};
    for (const auto& e : kEspecies)
        if (ATitulo.EspecieDoc == e.especie) ATitulo.EspecieDoc = e.codigo;

    // The nosso-número field: the number without leading zeros and its digit, in at least 7 places.
    const int tamanho = CalcularTamMaximoNossoNumero(ATitulo.Carteira(), ATitulo.NossoNumero(), "");
    const int carteira = StrToIntDef(Trim(ATitulo.Carteira()), 0);
    const bool bancoNumera = carteira == 11 || carteira == 31 || carteira == 51 || carteira == 12 ||
                             carteira == 15 || carteira == 17;
    std::string numero, digito;
    if (bancoNumera && cedente.ResponEmissao != TREVuResponEmissao::tbCliEmite &&
        NumeroZero(ATitulo.NossoNumero())) {
        numero = Zeros(20);
        digito = " ";
    } else {
        numero = FormatarNossoNumero(ATitulo);
        if (tamanho != 20 && cedente.Convenio.size() != 7) digito = CalcularDigitoVerificador(ATitulo);
    }
    const std::size_t primeiro = numero.find_first_not_of('0');
    numero = primeiro == std::string::npos ? std::string("0") : numero.substr(primeiro);
    const std::string campoNossoNumero = PadRight(Copy(PadLeft(numero + digito, 7, '0'), 1, 7), 20, ' ');

    std::string emissao = "22";
    switch (cedente.ResponEmissao) {
    case TREVuResponEmissao::tbBancoEmite: emissao = "11"; break;
    case TREVuResponEmissao::tbBancoReemite: emissao = "41"; break;
    case TREVuResponEmissao::tbBancoNaoReemite: emissao = "52"; break;
    case TREVuResponEmissao::tbBancoPreEmite: emissao = "32"; break;  // bank pre-issues, client distributes
    default: break;
    }

    const TDateTime vencimento = ATitulo.Vencimento();
    const TDateTime protesto = ATitulo.DataProtesto();
    const bool comProtesto = DataDefinida(protesto) && protesto.Value() > 0 && protesto.Value() > vencimento.Value();
    const long long diasProtesto = comProtesto ? DiasEntre(vencimento, protesto) : 0;
    const bool baixaAposVencimento = DataDefinida(ATitulo.DataBaixa) && ATitulo.DataBaixa.Value() > vencimento.Value();
    std::string codigoBaixa;
    if (movimento == "31" && baixaAposVencimento) codigoBaixa = "3";
    else if (!DataDefinida(protesto) || vencimento.Value() >= protesto.Value() || baixaAposVencimento) codigoBaixa = "1";
    else codigoBaixa = "2";

    const std::string agencia = PadLeft(cedente.Agencia(), 5, '0');
    const std::string agenciaDigito = Primeiro(cedente.AgenciaDigito, '0');
    const int tipoDocumento = static_cast<int>(cedente.TipoDocumento);
    const bool juros = ATitulo.ValorMoraJuros > 0;
    const bool desconto = ATitulo.ValorDesconto > Currency();
    auto data8 = [](TDateTime d) { return FormatDateTime("ddmmyyyy", d); };
    auto centesimos = [](double v, int largura, const char* campo) {
        return CampoNumero(std::to_string(static_cast<long long>(std::nearbyint(v * 100.0))), largura, campo);
    };
    auto inicio = [&](int deslocamento, char segmento) {
        return "003" "0001" "3" + CampoNumero(std::to_string(3 * indice + deslocamento), 5, "Sequência do lote") +
               segmento + " " + movimento;
    };

    const std::string p =
        inicio(1, 'P') + agencia + agenciaDigito + CampoNumero(cedente.Conta(), 12, "Conta") +
        Primeiro(cedente.ContaDigito, '0') + " " + campoNossoNumero + Copy(std::to_string(carteira), 1, 1) + "1" +
        std::to_string(tipoDocumento == 0 ? 1 : tipoDocumento) + emissao + CampoTexto(ATitulo.NumeroDocumento, 15) +
        data8(vencimento) + CampoValor(ATitulo.ValorDocumento(), 15, "Valor do documento") + agencia + agenciaDigito +
        CampoTexto(ATitulo.EspecieDoc, 2) + (ATitulo.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N") +
        data8(ATitulo.DataDocumento) + (juros ? "1" : "3") +
        (juros && ATitulo.DataMoraJuros.Value() > 0 ? data8(ATitulo.DataMoraJuros) : Zeros(8)) +
        (juros ? centesimos(ATitulo.ValorMoraJuros, 15, "Juros") : Zeros(15)) +
        (desconto ? (ATitulo.DataDesconto.Value() > 0 ? "1" : "3") : "0") +
        (desconto && ATitulo.DataDesconto.Value() > 0 ? data8(ATitulo.DataDesconto) : Zeros(8)) +
        (desconto ? CampoValor(ATitulo.ValorDesconto, 15, "Valor do desconto") : Zeros(15)) +
        CampoValor(ATitulo.ValorIOF, 15, "Valor do IOF") + CampoValor(ATitulo.ValorAbatimento, 15, "Valor do abatimento") +
        CampoTexto(ATitulo.SeuNumero, 25) + (comProtesto ? (diasProtesto > 5 ? "1" : "2") : "3") +
        (comProtesto ? CampoNumero(std::to_string(diasProtesto), 2, "Dias de protesto") : "00") + codigoBaixa +
        (baixaAposVencimento ? CampoNumero(std::to_string(DiasEntre(vencimento, ATitulo.DataBaixa)), 3, "Dias para baixa")
                             : "000") +
        "09" + Zeros(10) + " ";

    const std::string q =
        inicio(2, 'Q') + (sacado.Pessoa == TREVuPessoa::pJuridica ? "2" : "1") +
        CampoNumero(LetrasEDigitosMaiusculos(sacado.CNPJCPF), 15, "CNPJ/CPF do sacado") +
        AlinhadoDireita(sacado.NomeSacado, 40) +
        AlinhadoDireita(Trim(sacado.Logradouro + " " + sacado.Numero + " " + sacado.Complemento), 40) +
        AlinhadoDireita(sacado.Bairro, 15) + AlinhadoDireita(OnlyNumber(sacado.CEP), 8) + AlinhadoDireita(sacado.Cidade, 15) +
        AlinhadoDireita(sacado.UF, 2) + "0" + Zeros(15) + Brancos(40) + "000" + Brancos(20) + Brancos(8);

    const bool multa = ATitulo.PercentualMulta > 0;
    // The fine starts with the interest date; without one, the day after the due date.
    const TDateTime dataMulta = DataDefinida(ATitulo.DataMoraJuros) ? ATitulo.DataMoraJuros : IncDay(vencimento, 1);
    const std::string r = inicio(3, 'R') + "0" + Zeros(8) + Zeros(15) + "0" + Zeros(8) + Zeros(15) +
                          (multa ? "2" : "0") + (multa ? data8(dataMulta) : Zeros(8)) +
                          (multa ? centesimos(ATitulo.PercentualMulta, 15, "Multa") : Zeros(15)) + Brancos(10) +
                          Brancos(40) + Brancos(40) + Brancos(20) + Zeros(8) + "000" "00000" "0" + Zeros(12) +
                          "0" "0" "0" + Brancos(9);
    return p + "\r\n" + q + "\r\n" + r;
}

std::string TREVuBancoAmazonia::GerarRegistroTrailler240(TStringList& aRemessa) {
    // The batch holds every record of the list but the file header, and its own trailer.
    const int registros = RegistrosRemessa(aRemessa);
    const std::string lote = "003" "0001" "5" + Brancos(9) +
                             CampoNumero(std::to_string(registros), 6, "Registros do lote") + Zeros(6) +
                             Zeros(17) + Zeros(6) + Zeros(17) + Zeros(6) + Zeros(17) + Zeros(6) + Zeros(17) +
                             Brancos(8) + Brancos(117);
    const std::string arquivo = "003" "9999" "9" + Brancos(9) + "000001" +
                                CampoNumero(std::to_string(registros + 2), 6, "Registros do arquivo") +
                                (REVuBanco().TamanhoMaximoNossoNum() == 20 ? "000003" : Zeros(6)) + Brancos(205);
    QtdRegsLote = 0;
    return lote + "\r\n" + arquivo;
}
