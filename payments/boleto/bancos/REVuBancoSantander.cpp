#include "payments/boleto/bancos/REVuBancoSantander.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

REVU_REGISTRAR_BANCO(TREVuBancoSantander, cobSantander);

namespace {

using campos::Brancos;
using campos::DataDefinida;
using campos::DataOuZeros;
using campos::DiasEntre;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using campos::Zeros;
using T = TREVuTipoOcorrencia;

const TDateTime k2000 = EncodeDate(2000, 1, 1);

std::string Inteiro(long long n, int largura, const char* campo) {
    return CampoNumero(std::to_string(n), largura, campo);
}

// The PIX key kind as the bank numbers it.
std::string TipoChave(TREVuPIXTipoChave tipo) {
    switch (tipo) {
    case TREVuPIXTipoChave::tchCPF: return "1";
    case TREVuPIXTipoChave::tchCNPJ: return "2";
    case TREVuPIXTipoChave::tchCelular: return "3";
    case TREVuPIXTipoChave::tchEmail: return "4";
    case TREVuPIXTipoChave::tchAleatoria: return "5";
    default: return " ";
    }
}

// Line `n` (0-based) of the title's messages; "" when it has none.
std::string LinhaMensagem(const TREVuTitulo& t, int n) {
    return n < t.Mensagem.Count() ? t.Mensagem[n] : std::string();
}

}  // namespace

TREVuBancoSantander::TREVuBancoSantander(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_digito = 7;
    m_nome = "BANCO SANTANDER";
    m_numero = 33;
    m_tamanhoMaximoNossoNum = 12;
    m_tamanhoCarteira = 3;
    m_tamanhoConta = 11;
    m_codigosMoraAceitos = "123456";
    m_layoutVersaoArquivo = 40;
    m_layoutVersaoLote = 30;
    m_densidadeGravacao = "0";
    m_moduloMultiplicadorInicial = 0;
    m_moduloMultiplicadorFinal = 9;
    m_moduloMultiplicadorAtual = 0;
}

bool TREVuBancoSantander::Cnab240() const { return Boleto().LayoutRemessa == TREVuLayoutRemessa::c240; }

// --- Nosso número, barcode and printed fields ------------------------------------------------------

std::string TREVuBancoSantander::MontarBaseDigitoNossoNumero(TREVuTitulo& ATitulo) {
    if (Cnab240()) return ATitulo.NossoNumero();
    return PadLeft(RightStr(ATitulo.NossoNumero(), 7), 7, '0');
}

std::string TREVuBancoSantander::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    switch (StrToIntDef(Trim(ATitulo.Carteira()), 0)) {
    case 4: ATitulo.SetCarteira("102"); break;
    case 5: ATitulo.SetCarteira("101"); break;
    case 6: ATitulo.SetCarteira("201"); break;
    default: break;
    }
    const std::string nn = PadLeft(ATitulo.NossoNumero(), 12, '0');
    if (Boleto().Configuracoes.WebService.VersaoDF == "V1") return nn;
    return nn + " " + CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoSantander::DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    return "9" + CampoNumero(Trim(c.CodigoCedente), 7, "Código do beneficiário") +
           CampoNumero(OnlyNumber(MontarCampoNossoNumero(ATitulo)), 13, "Nosso número") + "0" +
           CampoNumero(Trim(c.Modalidade), 3, "Modalidade");
}

std::string TREVuBancoSantander::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.CodigoCedente;
}

std::vector<std::pair<int, int>> TREVuBancoSantander::CamposCaixaPreservada(const std::string& ARegistro) const {
    if (ARegistro.size() == 240 && ARegistro[13] == 'Y' && ARegistro[7] == '3') return {{82, 77}, {159, 35}};
    if (ARegistro.size() == 400 && ARegistro[0] == '8') return {{44, 77}, {121, 35}};
    return {};
}

// --- Field codes -----------------------------------------------------------------------------------

std::string TREVuBancoSantander::DefineEspecieDoc(TREVuTitulo& ATitulo) {
    static const struct {
        const char* especie;
        const char* c240;
        const char* c400;
    } kEspecies[] = {{"DM", "02", "01"}, {"DS", "04", "06"}, {"NP", "12", "02"}, {"NR", "13", nullptr},
                     {"NS", nullptr, "03"}, {"RC", "17", "05"}, {"AP", "20", nullptr}, {"LC", nullptr, "07"},
                     {"BCC", "31", "19"}, {"BDP", "32", "08"}, {"BDA", "33", nullptr}, {"CH", "97", nullptr},
                     {"ND", "98", nullptr}};
    const bool c240 = Cnab240();
    const std::string chave = Trim(ATitulo.EspecieDoc);
    for (const auto& e : kEspecies) {
        const char* codigo = c240 ? e.c240 : e.c400;
        if (codigo && chave == e.especie) return codigo;
    }
    if (!c240) return ATitulo.EspecieDoc;
    for (const char* aceito : {"02", "04", "12", "13", "17", "20", "97", "98"})
        if (ATitulo.EspecieDoc == aceito) return ATitulo.EspecieDoc;
    throw Exception("Espécie de documento informada incorretamente!");
}

std::string TREVuBancoSantander::DefineTipoSacado(TREVuTitulo& ATitulo) {
    switch (ATitulo.Sacado().Pessoa) {
    case TREVuPessoa::pFisica: return "01";
    case TREVuPessoa::pJuridica: return "02";
    case TREVuPessoa::pOutras: return "99";
    default: return "00";
    }
}

std::string TREVuBancoSantander::DefineCaracTitulo(TREVuTitulo& ATitulo) {
    switch (ATitulo.CaracTitulo) {
    case TREVuCaracTitulo::tcCaucionada: return "3";
    case TREVuCaracTitulo::tcDescontada: return "4";
    case TREVuCaracTitulo::tcVinculada:
    case TREVuCaracTitulo::tcDireta:
    case TREVuCaracTitulo::tcSimplesRapComReg: return "5";
    case TREVuCaracTitulo::tcCaucionadaRapComReg: return "6";
    default: return "1";
    }
}

std::string TREVuBancoSantander::DefineTipoDiasProtesto(TREVuTitulo& ATitulo) {
    return ATitulo.TipoDiasProtesto() == TREVuTipoDiasIntrucao::diUteis ? "2" : "1";
}

std::string TREVuBancoSantander::DefineFormaCadastramento(TREVuTitulo&) {
    return Cedente().TipoCarteira == TREVuTipoCarteira::tctRegistrada ? "1" : "2";
}

std::string TREVuBancoSantander::DefineTipoDocumento(TREVuTitulo&) {
    return static_cast<int>(Cedente().TipoDocumento) == 2 ? "2" : "1";
}

std::string TREVuBancoSantander::DefineCodigoCarteira(TREVuTitulo& ATitulo) {
    const std::string carteira = ATitulo.Carteira();
    if (Cedente().ResponEmissao == TREVuResponEmissao::tbBancoEmite && (carteira == "101" || carteira == "005"))
        return "1";
    if (carteira == "101" || carteira == "005") return "5";
    if (carteira == "201" || carteira == "006") return "6";
    if (carteira == "102" || carteira == "004") return "4";
    return carteira.empty() ? "0" : carteira.substr(0, 1);
}

std::string TREVuBancoSantander::MontarMensagemSegmentoR(TREVuTitulo& ATitulo) {
    if (ATitulo.Mensagem.Count() == 0) return Brancos(80);
    return CampoTexto(LinhaMensagem(ATitulo, 0), 40) + CampoTexto(LinhaMensagem(ATitulo, 1), 40);
}

std::string TREVuBancoSantander::MontarMensagemSegmentoS(TREVuTitulo& ATitulo) {
    std::string texto;
    if (ATitulo.Mensagem.Count() > 2)
        for (int n = 2; n < 7 && n < ATitulo.Mensagem.Count(); ++n) texto += CampoTexto(ATitulo.Mensagem[n], 40);
    return PadRight(texto, 200);
}

std::string TREVuBancoSantander::DefineProtestoCNAB240(TREVuTitulo& ATitulo) {
    ATitulo.Instrucao1 = Trim(ATitulo.Instrucao1);
    ATitulo.Instrucao2 = Trim(ATitulo.Instrucao2);
    std::string dias = "00";
    if (!DataDefinida(ATitulo.DataProtesto()) || ATitulo.DiasDeProtesto() <= 0) {
        ATitulo.Instrucao1 = "0";
    } else {
        const std::string& i1 = ATitulo.Instrucao1;
        if (i1 != "0" && i1 != "1" && i1 != "2" && i1 != "3" && i1 != "9")
            ATitulo.Instrucao1 = DefineTipoDiasProtesto(ATitulo);
        dias = Inteiro(ATitulo.DiasDeProtesto(), 2, "Dias de protesto");
    }
    if (ATitulo.Instrucao2.empty()) ATitulo.Instrucao2 = "2";
    else if (ATitulo.Instrucao2 != "1" && ATitulo.Instrucao2 != "2" && ATitulo.Instrucao2 != "3")
        throw Exception("Código de Baixa/Devolução informado incorretamente!");
    return CampoNumero(ATitulo.Instrucao1, 1, "Código de protesto") + dias + ATitulo.Instrucao2;
}

std::string TREVuBancoSantander::DefineProtestoCNAB400(TREVuTitulo& ATitulo) {
    if (!DataDefinida(ATitulo.DataProtesto()) || ATitulo.DataProtesto().Value() <= ATitulo.Vencimento().Value())
        return "00";
    const std::string dias = Inteiro(DiasEntre(ATitulo.Vencimento(), ATitulo.DataProtesto()), 2, "Dias de protesto");
    if (Trim(ATitulo.Instrucao1) != "06" && Trim(ATitulo.Instrucao2) != "06")
        (Trim(ATitulo.Instrucao1).empty() ? ATitulo.Instrucao1 : ATitulo.Instrucao2) = "06";
    return dias;
}

std::string TREVuBancoSantander::CodEspecieDocToTipo(const std::string& EspecieDoc) {
    switch (StrToIntDef(Trim(EspecieDoc), 0)) {
    case 1: return "DM";
    case 2: return "NP";
    case 3: return "NS";
    case 5: return "RC";
    case 6: return "DS";
    case 7: return "LS";
    case 8: return "BDP";
    case 19: return "BCC";
    default: return "";
    }
}

// --- CNAB 240 remittance ---------------------------------------------------------------------------

std::string TREVuBancoSantander::GerarRegistroHeader240(int NumeroRemessa) {
    m_registrosLote = 0;
    const TREVuCedente& c = Cedente();
    const TDateTime hoje = Boleto().Agora();
    const std::string tipo = DefineTipoInscricao();
    const std::string documento = CampoNumero(LetrasEDigitosMaiusculos(c.CNPJCPF()), 15, "CNPJ/CPF do beneficiário");
    const std::string transmissao = PadLeft(CampoTexto(Trim(c.CodigoTransmissao), 15), 15);
    const std::string arquivo = "03300000" + Brancos(8) + tipo + documento + transmissao + Brancos(25) +
                                CampoTexto(c.Nome, 30) + CampoTexto(m_nome, 30) + Brancos(10) + "1" +
                                FormatDateTime("ddmmyyyy", hoje) + Brancos(6) +
                                Inteiro(NumeroRemessa, 6, "Número da remessa") +
                                Inteiro(m_layoutVersaoArquivo, 3, "Versão do arquivo") + Brancos(74);
    const std::string lote = "03300011R01" + Brancos(2) + Inteiro(m_layoutVersaoLote, 3, "Versão do lote") + " " + tipo +
                             documento + Brancos(20) + transmissao + Brancos(5) + CampoTexto(c.Nome, 30) + Brancos(80) +
                             Inteiro(NumeroRemessa, 8, "Número da remessa") + FormatDateTime("ddmmyyyy", hoje) +
                             Brancos(41);
    return arquivo + "\r\n" + lote;
}

std::string TREVuBancoSantander::GerarRegistroTransacao240(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    const TREVuSacado& s = ATitulo.Sacado();
    const std::string comando = TipoOcorrenciaToCodRemessa(ATitulo.OcorrenciaOriginal().Tipo);
    const std::string agencia = CampoNumero(OnlyNumber(c.Agencia()) + c.AgenciaDigito, 5, "Agência");
    const std::string conta =
        PadLeft(RightStr(OnlyNumber(c.Conta()), 9), 9, '0') + CampoDigito(OnlyNumber(c.ContaDigito), "Dígito da conta");
    std::string nn = ATitulo.NossoNumero() + CalcularDigitoVerificador(ATitulo);
    nn.erase(0, std::min(nn.find_first_not_of('0'), nn.size()));
    nn = CampoNumero(nn, 13, "Nosso número");
    const bool comMora = std::trunc(ATitulo.ValorMoraJuros * 100) > 0;
    const std::string mora = comMora ? DefineCodigoMoraJuros(ATitulo) + DefineDataMoraJuros(ATitulo, "ddmmyyyy")
                                     : "3" + Zeros(8);
    const std::string especie = DefineEspecieDoc(ATitulo);
    const std::string protesto = DefineProtestoCNAB240(ATitulo);
    const std::string diasBaixa =
        DataDefinida(ATitulo.DataBaixa)
            ? Inteiro(std::llabs(DiasEntre(ATitulo.DataBaixa, ATitulo.Vencimento())), 2, "Dias para baixa")
            : "00";
    const bool registro = comando == "01";
    const bool multa = registro && ATitulo.PercentualMulta > 0;
    const bool pix = registro && c.PIX().TipoChavePIX != TREVuPIXTipoChave::tchNenhuma;

    // Every segment of the batch takes the next number, whatever the segments of the titles before.
    const auto inicio = [&](const char* segmento) {
        return "03300013" + Inteiro(++m_registrosLote, 5, "Sequência do registro") + segmento + " " + comando;
    };
    std::string texto =
        inicio("P") + agencia.substr(0, 4) + agencia.substr(4, 1) + conta + conta + Brancos(2) + nn +
        DefineCaracTitulo(ATitulo) + DefineFormaCadastramento(ATitulo) + DefineTipoDocumento(ATitulo) + Brancos(2) +
        CampoTexto(ATitulo.NumeroDocumento, 15) +
        (especie == "31" ? Zeros(8) : FormatDateTime("ddmmyyyy", ATitulo.Vencimento())) +
        CampoValor(ATitulo.ValorDocumento(), 15, "Valor do documento") + "00000 " + especie +
        (ATitulo.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N") + FormatDateTime("ddmmyyyy", ATitulo.DataDocumento) +
        mora + Inteiro(std::llrint(ATitulo.ValorMoraJuros * 100), 15, "Juros de mora") + DefineCodigoDesconto(ATitulo) +
        DefineDataDesconto(ATitulo, "ddmmyyyy") + CampoValor(ATitulo.ValorDesconto, 15, "Valor do desconto") +
        CampoValor(ATitulo.ValorIOF, 15, "Valor do IOF") + CampoValor(ATitulo.ValorAbatimento, 15, "Valor do abatimento") +
        CampoTexto(ATitulo.SeuNumero, 25) + protesto + "0" + diasBaixa + "00" + Brancos(11);
    if (!registro) return texto;

    const TREVuSacadoAvalista& avalista = s.SacadoAvalista;
    texto += "\r\n" + inicio("Q") + DefineTipoSacado(ATitulo).substr(1, 1) +
             CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 15, "CNPJ/CPF do pagador") +
             CampoTexto(Trim(s.NomeSacado), 40) + CampoTexto(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40) +
             CampoTexto(Trim(s.Bairro), 15) + CampoNumero(OnlyNumber(s.CEP), 8, "CEP do pagador") +
             CampoTexto(Trim(s.Cidade), 15) + CampoTexto(s.UF, 2) + DefineTipoSacadoAvalista(ATitulo) +
             CampoNumero(LetrasEDigitosMaiusculos(avalista.CNPJCPF), 15, "CNPJ/CPF do avalista") +
             CampoTexto(avalista.NomeAvalista, 40) + Zeros(12) + Brancos(19);
    if (multa) {
        const auto desconto = [&](TREVuTipoDesconto tipo, TDateTime data, Currency valor, const char* campo) {
            const bool concede = tipo != TREVuTipoDesconto::tdNaoConcederDesconto;
            return TipoDescontoToString(tipo) + (concede && DataDefinida(data) ? FormatDateTime("ddmmyyyy", data) : Zeros(8)) +
                   (concede && valor > Currency() ? CampoValor(valor, 15, campo) : Zeros(15));
        };
        texto += "\r\n" + inicio("R") +
                 desconto(ATitulo.Emissao().TipoDesconto2, ATitulo.Emissao().DataDesconto2,
                          ATitulo.Emissao().ValorDesconto2, "Valor do desconto 2") +
                 desconto(ATitulo.Emissao().TipoDesconto3, ATitulo.Emissao().DataDesconto3,
                          ATitulo.Emissao().ValorDesconto3, "Valor do desconto 3") +
                 (ATitulo.MultaValorFixo ? "1" : "2") + DefineDataMulta(ATitulo, "ddmmyyyy") +
                 Inteiro(std::llrint(ATitulo.PercentualMulta * 100), 15, "Multa") + Brancos(10) +
                 MontarMensagemSegmentoR(ATitulo) + Brancos(61);
    }
    if (pix)
        texto += "\r\n" + inicio("Y") + "03" + Brancos(61) + TipoChave(c.PIX().TipoChavePIX) +
                 CampoTexto(c.PIX().Chave, 77) + CampoTexto(ATitulo.QrCode().txId, 35) + Brancos(47);
    texto += "\r\n" + inicio("S") + "2" + MontarMensagemSegmentoS(ATitulo) + Brancos(22);
    return texto;
}

std::string TREVuBancoSantander::GerarRegistroTrailler240(TStringList& aRemessa) {
    QtdRegsLote = 0;
    QtdRegsCobranca = 0;
    VlrRegsCobranca = Currency();
    // The headers and every segment written: the batch holds all but the file header, plus its trailer.
    const int registros = RegistrosRemessa(aRemessa);
    const std::string lote = "03300015" + Brancos(9) + Inteiro(registros, 6, "Registros do lote") + Brancos(217);
    const std::string arquivo = "03399999" + Brancos(9) + "000001" + Inteiro(registros + 2, 6, "Registros do arquivo") +
                                Brancos(211);
    m_registrosLote = 0;
    return lote + "\r\n" + arquivo;
}

// --- CNAB 400 remittance ---------------------------------------------------------------------------

void TREVuBancoSantander::GerarRegistroHeader400(int, TStringList& aRemessa) {
    vTotalTitulos = Currency();
    const TREVuCedente& c = Cedente();
    aRemessa.Add("01REMESSA01" + CampoTexto("COBRANCA", 15) +
                 CampoNumero(Trim(c.CodigoTransmissao), 20, "Código de transmissão") + CampoTexto(c.Nome, 30) + "033" +
                 CampoTexto("SANTANDER", 15) + FormatDateTime("ddmmyy", Boleto().Agora()) + Zeros(16) + Brancos(275) +
                 "000" + "000001");
}

void TREVuBancoSantander::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    const TREVuSacado& s = ATitulo.Sacado();
    const int carteira = StrToIntDef(DefineCodigoCarteira(ATitulo), 0);
    const std::string digito = CalcularDigitoVerificador(ATitulo);
    const std::string comando = TipoOcorrenciaToCodRemessa(ATitulo.OcorrenciaOriginal().Tipo);
    const std::string especie = DefineEspecieDoc(ATitulo);
    // Every field is built before the title or the list is touched: a refused one leaves both as they were.
    const std::string instrucao1Antes = ATitulo.Instrucao1, instrucao2Antes = ATitulo.Instrucao2;
    std::string diasProtesto, linhas;
    int sequencia = aRemessa.Count();
    const auto seq = [&] { return Inteiro(++sequencia, 6, "Sequência do registro"); };
    try {
        diasProtesto = DefineProtestoCNAB400(ATitulo);
        const std::string transmissao = CampoNumero(Trim(c.CodigoTransmissao), 20, "Código de transmissão");
        const std::string conta = c.Conta().empty() ? std::string("0") : c.Conta().substr(c.Conta().size() - 1);
        linhas =
            "1" + std::string(c.TipoInscricao == TREVuPessoa::pJuridica ? "02" : "01") +
            CampoNumero(LetrasEDigitosMaiusculos(c.CNPJCPF()), 14, "CNPJ/CPF do beneficiário") +
            PadRight(TextoRemessa(Trim(c.CodigoTransmissao)), 20, '0') + CampoTexto(ATitulo.SeuNumero, 25) +
            CampoNumero(RightStr(ATitulo.NossoNumero(), 7), 7, "Nosso número") + digito +
            DataOuZeros(ATitulo.DataAbatimento, "ddmmyy", k2000) + " " + (ATitulo.PercentualMulta > 0 ? "4" : "0") +
            Inteiro(std::llrint(ATitulo.PercentualMulta * 100), 4, "Multa") + "00" + Zeros(13) + Brancos(4) +
            DataOuZeros(ATitulo.DataMulta, "ddmmyy") + std::to_string(carteira) + comando +
            CampoTexto(ATitulo.NumeroDocumento, 10) + FormatDateTime("ddmmyy", ATitulo.Vencimento()) +
            CampoValor(ATitulo.ValorDocumento(), 13, "Valor do documento") + "033" +
            (carteira == 5 ? CampoNumero(OnlyNumber(c.Agencia()) + c.AgenciaDigito, 5, "Agência") : Zeros(5)) +
            PadLeft(especie, 2).substr(0, 2) + "N" + FormatDateTime("ddmmyy", ATitulo.DataDocumento) +
            CampoNumero(Trim(ATitulo.Instrucao1), 2, "Instrução 1") +
            CampoNumero(Trim(ATitulo.Instrucao2), 2, "Instrução 2") +
            Inteiro(std::llrint(ATitulo.ValorMoraJuros * 100), 13, "Juros de mora") +
            DataOuZeros(ATitulo.DataDesconto, "ddmmyy", k2000) +
            CampoValor(ATitulo.ValorDesconto, 13, "Valor do desconto") + CampoValor(ATitulo.ValorIOF, 13, "Valor do IOF") +
            CampoValor(ATitulo.ValorAbatimento, 13, "Valor do abatimento") + DefineTipoSacado(ATitulo) +
            CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") + CampoTexto(s.NomeSacado, 40) +
            CampoTexto(s.Logradouro + " " + s.Numero, 40) + CampoTexto(s.Bairro, 12) + CampoTexto(OnlyNumber(s.CEP), 8) +
            CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) + Brancos(30) + " I" + conta +
            PadLeft(c.ContaDigito, 1).substr(0, 1) + Brancos(6) + diasProtesto + " " + seq();
        if (c.PIX().TipoChavePIX != TREVuPIXTipoChave::tchNenhuma) {
            std::string pagamento = "04";  // tpSomente_Valor_Minimo has no code of its own
            switch (ATitulo.TipoPagamento) {
            case TTipo_Pagamento::tpAceita_Qualquer_Valor: pagamento = "01"; break;
            case TTipo_Pagamento::tpAceita_Valores_entre_Minimo_Maximo: pagamento = "02"; break;
            case TTipo_Pagamento::tpNao_Aceita_Valor_Divergente: pagamento = "03"; break;
            default: break;
            }
            const std::string valor = CampoValor(ATitulo.ValorDocumento(), 13, "Valor do documento");
            linhas += "\r\n8" + pagamento + Inteiro(ATitulo.Emissao().QtdeParcelas, 2, "Parcelas") + "2" + valor +
                      "00000" + valor + "00000" + TipoChave(c.PIX().TipoChavePIX) + CampoTexto(c.PIX().Chave, 77) +
                      CampoTexto(ATitulo.QrCode().txId, 35) + Brancos(239) + seq();
        }
        const std::string contaMensagem = CampoDigito(conta, "Conta") + CampoDigito(c.ContaDigito, "Dígito da conta");
        for (int grupo = 0; grupo < 2; ++grupo) {
            const int primeira = grupo * 3;
            const std::string l1 = LinhaMensagem(ATitulo, primeira), l2 = LinhaMensagem(ATitulo, primeira + 1),
                              l3 = LinhaMensagem(ATitulo, primeira + 2);
            if (grupo == 1 && l1.empty() && l2.empty() && l3.empty()) break;
            linhas += "\r\n2" + Brancos(16) + transmissao + Brancos(10) + "01" +
                      CampoTexto(RemoverAcentosRemessa(l1), 50) + "02" + CampoTexto(RemoverAcentosRemessa(l2), 50) + "02" +
                      CampoTexto(RemoverAcentosRemessa(l3), 50) + Brancos(179) + "I" + contaMensagem + Brancos(9) + seq();
        }
    } catch (...) {
        ATitulo.Instrucao1 = instrucao1Antes;
        ATitulo.Instrucao2 = instrucao2Antes;
        throw;
    }
    vTotalTitulos += ATitulo.ValorDocumento();
    TStringList novas;
    novas.SetText(linhas);
    aRemessa.AddStrings(novas);
}

void TREVuBancoSantander::GerarRegistroTrailler400(TStringList& aRemessa) {
    const std::string sequencia = Inteiro(aRemessa.Count() + 1, 6, "Sequência do registro");
    aRemessa.Add("9" + sequencia + CampoValor(vTotalTitulos, 13, "Valor dos títulos") + Zeros(374) + sequencia);
}

// --- Returns ---------------------------------------------------------------------------------------

std::string TREVuBancoSantander::DefineNossoNumeroRetorno(const std::string& ALinha) {
    m_tamanhoMaximoNossoNum = Boleto().LerNossoNumeroCompleto ? 13 : 12;
    return campos::Campo(ALinha, DefinePosicaoNossoNumeroRetorno(), m_tamanhoMaximoNossoNum);
}

int TREVuBancoSantander::DefinePosicaoNossoNumeroRetorno() { return Cnab240() ? 41 : 63; }

void TREVuBancoSantander::LerRetorno240(TStringList& ARetorno) {
    const TRestaurarIdentidade restaurar(*this);
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& c = Cedente();
    const TRegistroRetorno h(ARetorno, 0);
    ConferirBancoRetorno(h.Campo(1, 3));
    const std::string codigo = h.Campo(53, 9);
    const std::string nome = h.Campo(73, 30);
    const std::string agencia = h.Campo(33, 4);
    const std::string agenciaDigito = h.Campo(37, 1);
    const std::string conta = PadLeft(OnlyNumber(h.Campo(38, 9)), m_tamanhoConta, '0');
    const std::string contaDigito = h.Campo(47, 1);
    const bool fisica = h.Campo(17, 1) == "1";
    const std::string documento = fisica ? h.Campo(22, 11) : h.Campo(19, 14);
    // The account compared by its significant digits, however many zeros the beneficiary's carries.
    const std::string contaSignificativa = OnlyNumber(IntToStr(StrToInt64Def(conta, 0)));
    ValidarDadosRetorno(agencia, contaSignificativa == "0" ? conta : contaSignificativa, documento);
    c.Nome = nome;
    c.CodigoCedente = codigo;
    c.SetCNPJCPF(documento);
    c.SetAgencia(agencia);
    c.AgenciaDigito = agenciaDigito;
    c.SetConta(conta);
    c.ContaDigito = contaDigito;
    c.TipoInscricao = fisica ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;

    boleto.ListadeBoletos().Clear();
    boleto.DataArquivo = h.Data8(144, "data do arquivo");
    boleto.NumeroArquivo = static_cast<int>(h.Numero(158, 6, "número do arquivo"));
    TREVuTitulo* titulo = nullptr;
    for (int i = 1; i < ARetorno.Count() - 1; ++i) {
        const TRegistroRetorno r(ARetorno, i);
        const std::string segmento = r.Campo(14, 1);
        if (segmento == "T") {
            titulo = &boleto.CriarTituloNaLista();
            TREVuTitulo& t = *titulo;
            t.SetCarteira(r.Campo(54, 1));
            t.SetNossoNumeroRetorno(DefineNossoNumeroRetorno(r));
            m_tamanhoMaximoNossoNum = 12;
            t.NumeroDocumento = r.Campo(55, 15);
            t.SeuNumero = r.Campo(101, 25);
            t.SetVencimento(r.Data8(70, "vencimento"));
            t.SetValorDocumento(r.Valor(78, 15, "valor do título"));
            t.ValorDespesaCobranca = r.Valor(194, 15, "tarifa");
            if (r.Campo(128, 1) == "1") {
                t.Sacado().Pessoa = TREVuPessoa::pFisica;
                t.Sacado().CNPJCPF = Trim(r.Campo(133, 11));
            } else {
                t.Sacado().Pessoa = TREVuPessoa::pJuridica;
                t.Sacado().CNPJCPF = Trim(r.Campo(129, 15));
            }
            t.Sacado().NomeSacado = Trim(r.Campo(144, 40));

            const std::string ocorrencia = r.Campo(16, 2);
            T& tipo = t.OcorrenciaOriginal().Tipo;
            static const struct {
                const char* codigo;
                T tipo;
            } kProprios[] = {{"03", T::toRetornoRegistroRecusado}, {"26", T::toRetornoInstrucaoRejeitada},
                             {"30", T::toRetornoAlteracaoDadosRejeitados}, {"17", T::toRetornoLiquidadoAposBaixaOuNaoRegistro},
                             {"04", T::toRetornoTransferenciaCarteiraEntrada}, {"05", T::toRetornoTransferenciaCarteiraBaixa},
                             {"19", T::toRetornoRecebimentoInstrucaoProtestar},
                             {"20", T::toRetornoRecebimentoInstrucaoSustarProtesto},
                             {"23", T::toRetornoEntradaEmCartorio}, {"24", T::toRetornoRetiradoDeCartorio},
                             {"25", T::toRetornoBaixaPorProtesto}, {"27", T::toRetornoAlteracaoUsoCedente},
                             {"28", T::toRetornoDebitoTarifas}, {"29", T::toRetornoOcorrenciasDoSacado},
                             {"32", T::toRetornoIOFInvalido}, {"51", T::toRetornoTituloDDAReconhecidoPagador},
                             {"52", T::toRetornoTituloDDANaoReconhecidoPagador}, {"53", T::toRetornoTituloDDARecusadoCIP}};
            for (const auto& p : kProprios)
                if (ocorrencia == p.codigo) tipo = p.tipo;
            for (const char* geral : {"02", "06", "09", "11", "12", "13", "14"})
                if (ocorrencia == geral) tipo = CodOcorrenciaToTipo(StrToIntDef(ocorrencia, 0));
            for (const char* comMotivos : {"03", "06", "09", "17", "26", "30"}) {
                if (ocorrencia != comMotivos) continue;
                for (int k = 0; k < 5; ++k) {
                    const std::string motivo = r.Campo(209 + 2 * k, 2);
                    const int valor = StrToIntDef(Trim(motivo), 0);
                    if (valor <= 0) continue;
                    t.MotivoRejeicaoComando.Add(motivo);
                    t.DescricaoMotivoRejeicaoComando.Add(CodMotivoRejeicaoToDescricao(tipo, valor));
                }
            }
        } else if (segmento == "U" && titulo) {
            TREVuTitulo& t = *titulo;
            LerValoresSegmentoU(r, t);
            t.DataOcorrencia = r.Data8(138, "data da ocorrência");
            t.DataCredito = r.Data8(146, "data do crédito");
        } else if (segmento == "Y" && titulo && r.Campo(18, 2) == "03") {
            const std::string url = Trim(r.Campo(82, 77));
            const std::string txId = Trim(r.Campo(159, 35));
            if (!url.empty() && !txId.empty()) titulo->QrCode().PIXQRCodeDinamico(url, txId, *titulo);
        }
    }
}

void TREVuBancoSantander::LerRetorno400(TStringList& ARetorno) {
    const TRestaurarIdentidade restaurar(*this);
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& c = Cedente();
    const TRegistroRetorno h(ARetorno, 0);
    // Santander's files carry 033 or 353 (the former Banco Real's number).
    ConferirBancoRetorno(h.Campo(77, 3) == "353" ? std::string("033") : h.Campo(77, 3));
    const std::string primeira = ARetorno.Count() > 1 ? ARetorno[1] : std::string();
    const std::string nome = Trim(h.Campo(47, 30));
    const std::string agencia = Trim(campos::Campo(primeira, 18, 4));
    const std::string conta =
        PadLeft(OnlyNumber(Trim(campos::Campo(primeira, 22, 8)) + campos::Campo(primeira, 384, 1)), m_tamanhoConta, '0');
    const std::string contaDigito = campos::Campo(primeira, 385, 1);
    const bool fisica = StrToIntDef(campos::Campo(primeira, 2, 2), 0) == 1;
    const std::string documento = fisica ? campos::Campo(primeira, 7, 11) : campos::Campo(primeira, 4, 14);
    const TDateTime dataArquivo = h.Data6(95, "data do arquivo");
    const std::string contaSignificativa = IntToStr(StrToInt64Def(conta, 0));
    ValidarDadosRetorno(agencia, contaSignificativa == "0" ? conta : contaSignificativa, documento);
    boleto.DataCreditoLanc = dataArquivo;
    boleto.DataArquivo = dataArquivo;
    boleto.NumeroArquivo = static_cast<int>(StrToIntDef(Trim(h.Campo(392, 3)), 0));
    c.Nome = nome;
    c.SetCNPJCPF(documento);
    c.SetAgencia(agencia);
    c.AgenciaDigito = "0";
    c.SetConta(conta);
    c.ContaDigito = contaDigito;
    c.CodigoCedente = h.Campo(109, 9);
    c.TipoInscricao = fisica ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;

    boleto.ListadeBoletos().Clear();
    TREVuTitulo* titulo = nullptr;
    for (int i = 1; i < ARetorno.Count() - 1; ++i) {
        const TRegistroRetorno d(ARetorno, i);
        const std::string tipo = d.Campo(1, 1);
        if (tipo == "1") {
            titulo = &boleto.CriarTituloNaLista();
            TREVuTitulo& t = *titulo;
            t.SeuNumero = d.Campo(38, 25);
            t.SetCarteira(d.Campo(108, 1));
            t.SetNossoNumeroRetorno(d.Campo(63, boleto.LerNossoNumeroCompleto ? 8 : 7));
            t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(static_cast<int>(d.Numero(109, 2, "código de ocorrência")));
            t.DataOcorrencia = d.Data6(111, "data da ocorrência");
            t.NumeroDocumento = d.Campo(117, 10);
            if (StrToIntDef(Trim(d.Campo(135, 2)), 0) > 0) {
                for (int k = 0; k < 3; ++k) {
                    const std::string motivo = d.Campo(137 + 3 * k, 3);
                    if (motivo == "   ") continue;
                    t.MotivoRejeicaoComando.Add(motivo);
                    t.DescricaoMotivoRejeicaoComando.Add(
                        CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal().Tipo, StrToIntDef(Trim(motivo), 0)));
                }
            }
            t.SetVencimento(d.Data6(147, "vencimento"));
            t.EspecieDoc = CodEspecieDocToTipo(d.Campo(174, 2));
            t.SetValorDocumento(d.Valor(153, 13, "valor do título"));
            t.ValorDespesaCobranca = d.Valor(176, 13, "tarifa");
            t.ValorOutrasDespesas = d.Valor(189, 13, "outras despesas");
            t.ValorRecebido = LerValoresRetorno400(d, t);
            t.ValorMoraJuros += d.Valor(202, 13, "juros de mora").ToDouble();
            t.Aceite = d.Campo(294, 1) == "N" ? TREVuAceiteTitulo::atNao : TREVuAceiteTitulo::atSim;
            if (StrToIntDef(Trim(d.Campo(296, 6)), 0) != 0) t.DataCredito = d.Data6(296, "data do crédito");
            t.Sacado().NomeSacado = d.Campo(302, 36);
        } else if (tipo == "2" && titulo) {
            const std::string url = Trim(d.Campo(3, 77));
            const std::string txId = Trim(d.Campo(80, 35));
            if (!url.empty() && !txId.empty()) titulo->QrCode().PIXQRCodeDinamico(url, txId, *titulo);
        }
    }
}
