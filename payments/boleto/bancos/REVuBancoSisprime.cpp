// Sisprime: identity, the motive texts, the CNAB 400 remittance (detail, message record and the
// protest or negativação instruction) and the CNAB 400 return.

#include "payments/boleto/bancos/REVuBancoSisprime.h"

#include "payments/boleto/bancos/REVuBancoNordeste.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <vector>

REVU_REGISTRAR_BANCO(TREVuBancoSisprime, cobUniprimeNortePR, cobBancoSisprime);

namespace {

using campos::Brancos;
using campos::Data6;
using campos::DataDefinida;
using campos::DataOuZeros;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using Oc = TREVuTipoOcorrencia;

// Banco do Nordeste's groups, but for the confirmed entries, where Sisprime also lists 27.
const int kRegistroConfirmado[] = {0,  1,  4,  15, 17, 21, 24, 27, 38, 39, 43, 45, 46, 47, 48,
                                   50, 53, 54, 67, 68, 69, 70, 71, 72, 73, 75, 86, 89, 90};
const std::vector<nordeste::TGrupoMotivos> kGrupos = [] {
    std::vector<nordeste::TGrupoMotivos> grupos(nordeste::GruposMotivos().begin(), nordeste::GruposMotivos().end());
    for (auto& g : grupos)
        if (g.tipo == Oc::toRetornoRegistroConfirmado) g.codigos = kRegistroConfirmado;
    return grupos;
}();

}  // namespace

std::string sisprime::CodigoMovimento(TREVuTipoOcorrencia tipo) {
    using Oc = TREVuTipoOcorrencia;
    switch (tipo) {
    case Oc::toRemessaBaixar: return "02";
    case Oc::toRemessaProtestoFinsFalimentares: return "03";
    case Oc::toRemessaConcederAbatimento: return "04";
    case Oc::toRemessaCancelarAbatimento: return "05";
    case Oc::toRemessaAlterarVencimento: return "06";
    case Oc::toRemessaAlterarControleParticipante: return "07";
    case Oc::toRemessaAlterarNumeroControle: return "08";
    case Oc::toRemessaProtestar: return "09";
    case Oc::toRemessaCancelarInstrucaoProtestoBaixa: return "18";
    case Oc::toRemessaCancelarInstrucaoProtesto: return "19";
    case Oc::toRemessaAlterarValorTitulo: return "20";
    case Oc::toRemessaTransferenciaCarteira: return "23";
    case Oc::toRemessaDevTransferenciaCarteira: return "24";
    case Oc::toRemessaOutrasOcorrencias: return "31";
    default: return "01";
    }
}

namespace {

// The species code, compared with the trimmed species letter for letter; another species is
// written in the field's two positions.
std::string EspecieSisprime(const std::string& especie) {
    static const std::pair<const char*, const char*> kEspecies[] = {
        {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"}, {"REC", "05"},
        {"LC", "10"}, {"ND", "11"}, {"DS", "12"}, {"Outros", "99"},
    };
    const std::string sigla = Trim(especie);
    for (const auto& [s, codigo] : kEspecies)
        if (sigla == s) return codigo;
    return CampoTexto(especie, 2);
}

// A number of the beneficiary or the title read as an integer (a non-number is 0), zero-filled.
std::string Inteiro(const std::string& texto, int largura, std::string_view campo) {
    return CampoNumero(IntToStr(StrToInt64Def(OnlyNumber(texto), 0)), largura, campo);
}

}  // namespace

TREVuBancoSisprime::TREVuBancoSisprime(TREVuBanco& owner) : TREVuBancoUniprime(owner) {
    m_digito = 1;
    m_nome = "SISPRIME";
    m_numero = 84;
    m_tamanhoMaximoNossoNum = 11;
    m_tamanhoAgencia = 4;
    m_tamanhoConta = 7;
    m_tamanhoCarteira = 2;
    // The movement code of the CNAB 400 header.
    m_codParametroMovimento = "MX";
}

std::string TREVuBancoSisprime::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    // Bradesco's table has no text for this one.
    if (TipoOcorrencia == Oc::toRetornoRegistroConfirmado && CodMotivo == 27)
        return "27-Valor/taxa de juros de mora inválido";
    return nordeste::TextoMotivo(kGrupos, TipoOcorrencia, CodMotivo);
}

// --- CNAB 400 remittance ---------------------------------------------------------------------------

void TREVuBancoSisprime::GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) {
    aRemessa.Add(MontarHeader400(NumeroRemessa, Cedente().Nome, "084", m_nome, Boleto().Agora()));
}

std::string TREVuBancoSisprime::InstrucaoProtesto(const TREVuTitulo& ATitulo) {
    const TREVuTitulo& t = ATitulo;
    int codigo = static_cast<int>(StrToInt64Def(Trim(t.Instrucao1), 0));
    if (codigo == 0) {
        if (t.DiasDeProtesto() >= 1) codigo = t.TipoDiasProtesto() == TREVuTipoDiasIntrucao::diUteis ? 2 : 1;
        else if (t.DiasDeNegativacao() >= 1) codigo = 7;
        else codigo = 3;
    }
    long long dias = 0;
    switch (codigo) {
    case 1: dias = campos::DiasEntre(t.Vencimento(), t.DataProtesto()); break;
    case 2: dias = DataDefinida(t.Vencimento()) ? ContarDiasUteis(t.Vencimento(), t.DataProtesto()) : 0; break;
    case 7: dias = campos::DiasEntre(t.Vencimento(), t.DataNegativacao()); break;
    case 3:
    case 99: break;
    default: codigo = 0; break;
    }
    if ((codigo == 1 || codigo == 2 || codigo == 7) && (dias < 5 || dias > 55))
        throw Exception("O número de dias a protestar / negativar deve ser mínimo 05 a máximo 55 dias");
    return CampoNumero(IntToStr(codigo), 2, "Instrução de protesto") + CampoNumero(IntToStr(dias), 2, "Dias de protesto");
}

void TREVuBancoSisprime::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();

    const std::string nossoNumero = CampoNumero(OnlyNumber(t.NossoNumero()), 11, "Nosso Número");
    const bool bancoNumera =
        c.ResponEmissao == TREVuResponEmissao::tbBancoEmite && StrToInt64Def(nossoNumero, 0) == 0;
    const std::string digito = bancoNumera || t.NossoNumero().empty() ? "0" : CalcularDigitoVerificador(t);
    const std::string tipoSacado =
        s.Pessoa == TREVuPessoa::pFisica ? "01" : s.Pessoa == TREVuPessoa::pJuridica ? "02" : "99";
    const int antes = aRemessa.Count();

    aRemessa.Add(
        "1" + Brancos(19) + "0" + Inteiro(Trim(t.Carteira()), 3, "Carteira") + Inteiro(c.Agencia(), 5, "Agência") +
        Inteiro(c.Conta(), 7, "Conta") + CampoDigito(c.ContaDigito, "Dígito da conta") + CampoTexto(t.SeuNumero, 25) +
        "084" + (t.PercentualMulta > 0 ? "2" : "0") + CampoDecimal(t.PercentualMulta, 4, "Percentual de multa") +
        nossoNumero + digito + Brancos(10) + (t.CarteiraEnvio == TREVuCarteiraEnvio::tceCedente ? "2" : "1") +
        Brancos(15) + sisprime::CodigoMovimento(t.OcorrenciaOriginal().Tipo) + CampoTexto(t.NumeroDocumento, 10) +
        Data6(t.Vencimento()) + CampoValor(t.ValorDocumento(), 13, "Valor do documento") + Brancos(8) +
        EspecieSisprime(t.EspecieDoc) + "N" + Data6(t.DataDocumento) + InstrucaoProtesto(t) +
        CampoDecimal(t.ValorMoraJuros, 13, "Juros de mora") +
        DataOuZeros(t.DataDesconto, "ddmmyy", EncodeDate(2000, 1, 1)) +
        CampoValor(t.ValorDesconto, 13, "Valor do desconto") + Brancos(13) +
        CampoValor(t.ValorAbatimento, 13, "Valor do abatimento") + tipoSacado +
        CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") + CampoTexto(s.NomeSacado, 40) +
        CampoTexto(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40) + Brancos(12) + CampoTexto(OnlyNumber(s.CEP), 8) +
        CampoTexto(s.Bairro, 20) + CampoTexto(s.Cidade, 38) + CampoTexto(s.UF, 2) +
        CampoNumero(IntToStr(antes + 1), 6, "Sequência do registro"));

    // Up to four message lines; later ones are not sent.
    if (t.Mensagem.Count() == 0) return;
    auto linha = [&](int k) { return CampoTexto(k < t.Mensagem.Count() ? t.Mensagem[k] : std::string(), 80); };
    aRemessa.Add("2" + linha(0) + linha(1) + linha(2) + linha(3) + Brancos(73) +
                 CampoNumero(IntToStr(antes + 2), 6, "Sequência do registro"));
}

// --- Returns -------------------------------------------------------------------------------------

void TREVuBancoSisprime::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const TRegistroRetorno header(ARetorno, 0);
    ConferirBancoRetorno(header.Campo(77, 3));
    const std::string codigoEmpresa = Trim(header.Campo(27, 20));
    boleto.DataArquivo = header.Data6(95, "data do arquivo");
    boleto.NumeroArquivo = static_cast<int>(header.Numero(109, 5, "número do arquivo"));
    boleto.DataCreditoLanc = header.Data6(380, "data do crédito");
    // The header alone is a file without movement.
    if (ARetorno.Count() < 2) {
        boleto.ListadeBoletos().Clear();
        return;
    }

    const TRegistroRetorno primeiro(ARetorno, 1);
    const bool cpf = campos::NumeroDe(primeiro.Campo(2, 2)) == 11;
    const std::string documento = cpf ? primeiro.Campo(7, 11) : primeiro.Campo(4, 14);
    const std::string agencia = Trim(primeiro.Campo(26, m_tamanhoAgencia));
    const std::string conta = Trim(primeiro.Campo(30, m_tamanhoConta));
    const std::string contaDigito = primeiro.Campo(37, 1);
    ValidarDadosRetorno(agencia, conta);
    if (!boleto.LeCedenteRetorno && codigoEmpresa != PadLeft(cedente.Convenio, 20, '0'))
        throw Exception("Código da Empresa do arquivo inválido");

    const TREVuPessoa tipo = cpf ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
    if (boleto.LeCedenteRetorno) {
        // A document the beneficiary refuses stops the reading: the beneficiary must not take
        // the file's account with its own document.
        AssumirDocumento(cedente, tipo, documento);
        cedente.CodigoCedente = codigoEmpresa;
        cedente.SetAgencia(agencia);
        cedente.AgenciaDigito.assign(1, '0');
        cedente.SetConta(conta);
        cedente.ContaDigito = contaDigito;
        // The remittance header carries the name here; the return's header is taken alike.
        cedente.Nome = Trim(header.Campo(47, 30));
    }
    cedente.TipoInscricao = tipo;

    PercorrerDetalhes400(boleto, ARetorno, [&](const TRegistroRetorno& d, TREVuTitulo& t) {
        // The carteira first: it enters the nosso número's digit.
        t.SetCarteira(d.Campo(22, 3));
        t.SeuNumero = d.Campo(38, 25);
        t.SetNossoNumero(d.Campo(71, 11));
        const int ocorrencia = static_cast<int>(d.Numero(109, 2, "código da ocorrência"));
        t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.DataOcorrencia = d.Data6(111, "data da ocorrência");
        t.NumeroDocumento = d.Campo(117, 10);
        if (d.Campo(147, 2) != "00") t.SetVencimento(d.Data6(147, "vencimento"));
        t.SetValorDocumento(d.Valor(153, 13, "valor do título"));
        t.ValorDespesaCobranca = d.Valor(176, 13, "despesas de cobrança");
        t.ValorOutrasDespesas = d.Valor(189, 13, "outras despesas");
        t.ValorRecebido = LerValoresRetorno400(d, t);
        const TDateTime credito = d.Data6(296, "data do crédito");
        if (DataDefinida(credito)) t.DataCredito = credito;
        nordeste::LerMotivos400(d, t, ocorrencia, *this);
    });
}

void TREVuBancoSisprime::LerRetorno240(TStringList& ARetorno) { TREVuBancoClass::LerRetorno240(ARetorno); }
