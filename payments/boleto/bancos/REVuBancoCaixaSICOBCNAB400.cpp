// Caixa SICOB CNAB 400: the remittance's header, details and trailer, and the return.

#include "payments/boleto/bancos/REVuBancoCaixaSICOB.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace {

using campos::Brancos;
using campos::DataOuZeros;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using Oc = TREVuTipoOcorrencia;

using campos::Data6;
bool Definida(TDateTime d) { return d.Value() > 0; }

std::string EspecieCaixaSICOBCNAB400(const std::string& especie) {
    static const std::pair<const char*, const char*> kEspecies[] = {
        {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"LC", "08"}, {"DS", "12"}, {"ND", "13"},
    };
    for (const auto& [sigla, codigo] : kEspecies)
        if (especie == sigla) return codigo;
    return "00";
}

// The fine in whole currency units (a half to even): the amount times the percentage.
std::string Multa(const TREVuTitulo& t) {
    const double multa = std::nearbyint(t.ValorDocumento().ToDouble() * t.PercentualMulta / 100.0);
    return CampoNumero(std::to_string(static_cast<long long>(multa)), 10, "Valor da multa");
}

}  // namespace

void TREVuCaixaEconomicaSICOB::GerarRegistroHeader400(int NumeroRemessa, TStringList& ARemessa) {
    const TREVuCedente& c = Cedente();
    ARemessa.Add(UpperCase("01REMESSA01" + CampoTexto("COBRANCA", 15) +
                           CampoNumero(OnlyNumber(CodigoCedenteImpresso()), 16, "Código do cedente") + Brancos(4) +
                           CampoTexto(c.Nome, 30) + CampoNumero(IntToStr(m_numero), 3, "Número do banco") +
                           CampoTexto("C ECON FEDERAL", 15) + FormatDateTime("ddmmyy", Boleto().Agora()) +
                           Brancos(289) + CampoNumero(IntToStr(NumeroRemessa), 5, "Número da remessa") + "000001"));
}

void TREVuCaixaEconomicaSICOB::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& ARemessa) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();
    const bool protesto = Definida(t.DataProtesto()) && t.DataProtesto() > t.Vencimento();
    // Each title's own instruction: a title without protest gets "07", one with protest keeps
    // what it has.
    if (!protesto) t.Instrucao1 = "07";

    const int carteira = CarteiraToCodigo(t.Carteira());
    const bool numerado = carteira == 14 || carteira == 41 ||
                          (carteira == 12 && c.ResponEmissao == TREVuResponEmissao::tbCliEmite);
    const std::string nosso = numerado ? FormataNossoNumero(t) : std::string(20, '0');
    const std::string digito = numerado ? CalcularDigitoVerificador(t) : " ";
    const std::string mensagem = t.Mensagem.Count() > 0 ? t.Mensagem[0] : std::string();
    const bool desconto = t.ValorDesconto > Currency();
    const std::string dataDesconto =
        !desconto ? "000000" : t.DataDesconto > EncodeDate(2000, 1, 1) ? Data6(t.DataDesconto) : "777777";
    const std::string dataJuros =
        t.ValorMoraJuros > 0 && t.DataMoraJuros.Value() >= 0.00125 ? Data6(t.DataMoraJuros) : "000000";
    const std::string endereco = Trim(s.Logradouro) + ", " + Trim(s.Numero) + " " + Trim(s.Complemento);

    ARemessa.Add(UpperCase(
        std::string(Length(Trim(c.Convenio)) > 6 ? "7" : "1") +
        (c.TipoInscricao == TREVuPessoa::pFisica ? "01" : "02") +
        CampoNumero(LetrasEDigitosMaiusculos(c.CNPJCPF()), 14, "CNPJ/CPF do beneficiário") +
        CampoNumero(OnlyNumber(CodigoCedenteImpresso()), 16, "Código do cedente") + Brancos(2) + "00" +
        CampoTexto(t.SeuNumero, 25) + LeftStr(PadLeft(nosso, 10, ' '), 10) + digito + Brancos(3) +
        CampoTexto(mensagem, 30) + CampoNumero(IntToStr(carteira), 2, "Carteira") +
        CodigoComando400(t.OcorrenciaOriginal().Tipo) + CampoTexto(t.NumeroDocumento, 10) + Data6(t.Vencimento()) +
        CampoValor(t.ValorDocumento(), 13, "Valor do documento") + "104" + "00000" + EspecieCaixaSICOBCNAB400(t.EspecieDoc) +
        (t.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N") + Data6(t.DataDocumento) +
        CampoNumero(Trim(t.Instrucao1), 2, "Instrução 1") + CampoNumero(Trim(t.Instrucao2), 2, "Instrução 2") +
        CampoDecimal(t.ValorMoraJuros, 13, "Juros de mora") + dataDesconto +
        CampoValor(t.ValorDesconto, 13, "Valor do desconto") + CampoValor(t.ValorIOF, 13, "Valor do IOF") +
        CampoValor(t.ValorAbatimento, 13, "Valor do abatimento") + (s.Pessoa == TREVuPessoa::pFisica ? "01" : "02") +
        CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") + CampoTexto(s.NomeSacado, 40) +
        CampoTexto(endereco, 40) + CampoTexto(s.Bairro, 12) + PadLeft(LeftStr(OnlyNumber(s.CEP), 8), 8, ' ') +
        CampoTexto(Trim(s.Cidade), 15) + CampoTexto(s.UF, 2) + dataJuros + Multa(t) + CampoTexto(s.NomeSacado, 22) +
        "00" +
        (protesto ? CampoNumero(std::to_string(campos::DiasEntre(t.Vencimento(), t.DataProtesto())), 2, "Dias de protesto")
                  : "00") +
        "1" + CampoNumero(IntToStr(ARemessa.Count() + 1), 6, "Sequência do registro")));
}

void TREVuCaixaEconomicaSICOB::GerarRegistroTrailler400(TStringList& ARemessa) {
    ARemessa.Add("9" + Brancos(393) + CampoNumero(IntToStr(ARemessa.Count() + 1), 6, "Sequência do registro"));
}

void TREVuCaixaEconomicaSICOB::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const TRegistroRetorno header(ARetorno, 0);
    if (StrToIntDef(Trim(header.Campo(77, 3)), -1) != m_numero)
        throw Exception(boleto.NomeArqRetorno + "não é um arquivo de retorno do " + m_nome);
    const std::string nome = Trim(header.Campo(47, 30));
    const std::string agencia = Trim(header.Campo(27, 4));
    const std::string agenciaDigito = header.Campo(31, 1);
    const std::string conta = Trim(header.Campo(32, 8));
    const std::string contaDigito = header.Campo(40, 1);
    const std::string codigo = header.Campo(150, 7);
    boleto.NumeroArquivo = static_cast<int>(campos::NumeroDe(header.Campo(101, 7)));
    boleto.DataArquivo = header.DataPartes(95, 97, 99, 2, "data do arquivo");
    ValidarDadosRetorno(agencia, conta, "", false);

    cedente.Nome = nome;
    cedente.SetAgencia(agencia);
    cedente.AgenciaDigito = agenciaDigito;
    cedente.SetConta(conta);
    cedente.ContaDigito = contaDigito;
    cedente.CodigoCedente = codigo;

    boleto.ListadeBoletos().Clear();
    for (int i = 1; i < ARetorno.Count() - 1; ++i) {
        const TRegistroRetorno d(ARetorno, i);
        const std::string tipo = d.Campo(1, 1);
        if (tipo != "1" && tipo != "7") continue;
        TREVuTitulo& t = boleto.CriarTituloNaLista();
        t.SetCarteira(d.Campo(107, 2));
        m_tamanhoMaximoNossoNum = CalcularTamMaximoNossoNumero(t.Carteira(), "", cedente.Convenio);
        t.SeuNumero = d.Campo(39, 25);
        t.NumeroDocumento = d.Campo(117, 10);
        const int ocorrencia = static_cast<int>(d.Numero(109, 2, "código da ocorrência"));
        t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(ocorrencia);
        if (ocorrencia >= 2 && ocorrencia <= 10) {
            t.MotivoRejeicaoComando.Add(d.Campo(87, 2));
            t.DescricaoMotivoRejeicaoComando.Add(CodMotivoRejeicaoToDescricao(
                t.OcorrenciaOriginal().Tipo, static_cast<int>(d.Numero(87, 2, "motivo da ocorrência"))));
        }
        t.DataOcorrencia = d.DataPartes(111, 113, 115, 2, "data da ocorrência");
        t.SetVencimento(d.DataPartes(147, 149, 151, 2, "vencimento"));
        t.SetValorDocumento(d.Valor(153, 13, "valor do título"));
        t.ValorRecebido = LerValoresRetorno400(d, t);
        t.SetNossoNumero(d.Campo(63, 11));
        t.ValorDespesaCobranca = d.Valor(182, 7, "despesas de cobrança");
        t.ValorOutrasDespesas = d.Valor(189, 13, "outras despesas");
        if (campos::NumeroDe(d.Campo(176, 6)) != 0) t.DataCredito = d.DataPartes(294, 296, 298, 2, "data do crédito");
    }
    m_tamanhoMaximoNossoNum = 10;
}
