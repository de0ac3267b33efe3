#include "bookprofile.h"

#include "qdfenums.h"

// Cash accounts come before the investment accounts that settle through them. The debts open with
// what was owed on the first day (kDebts); the house and the car with what they were worth.
const std::vector<AccountSpec> kAccounts = {
    {"Main Checking", qdfATChecking, 9500, Role::Spending, 30, 45, "Joint Checking", "Woodgrove Bank",
     "0417-209833-11", "Alex & Sam Harper", 24},
    {"Joint Checking", qdfATChecking, 4000, Role::Spending, 15, 20, "Emergency Savings", "Contoso Credit Union",
     "88-410276", "Alex & Sam Harper", 15},
    {"Business Checking", qdfATChecking, 2000, Role::Business, 6, 15, "Main Checking", "Fabrikam Business Bank",
     "3300-718245", "Harper Design Studio", 0},
    {"Emergency Savings", qdfATSavings, 10000, Role::Saving, 0, 4, "Money Market", "Woodgrove Bank",
     "0417-209833-52", "Alex & Sam Harper", 24},
    {"Holiday Savings", qdfATSavings, 1500, Role::Saving, 0, 2, nullptr, "Contoso Credit Union", "88-410291",
     "Alex & Sam Harper", 15},
    {"Retirement Cash", qdfATSavings, 3000, Role::BrokerCash, 0, 0, "Business Checking", "Summit Retirement Services",
     "RC-5520931", "Sam Harper"},
    {"Money Market", qdfATBank, 15000, Role::Saving, 0, 4, nullptr, "Tailwind Money Fund", "MM-0062715",
     "Alex & Sam Harper"},
    {"Brokerage Cash", qdfATBank, 5000, Role::BrokerCash, 0, 0, "Joint Checking", "Northgate Brokerage",
     "NB-4471093-C", "Alex Harper"},
    {"Wallet", qdfATCash, 120, Role::Spending, 8, 0, "Main Checking", nullptr, nullptr, nullptr},
    {"Petty Cash", qdfATCash, 50, Role::Spending, 2, 0, "Main Checking", nullptr, nullptr, nullptr},
    {"Travel Cash", qdfATCash, 0, Role::Travel, 2, 0, "Joint Checking", nullptr, nullptr, nullptr},
    {"Visa Card", qdfATCreditCard, 0, Role::Card, 20, 1, nullptr, "Woodgrove Bank", "**** **** **** 4187",
     "Alex Harper", 12},
    {"Master Card", qdfATCreditCard, 0, Role::Card, 10, 0, nullptr, "Contoso Credit Union", "**** **** **** 9032",
     "Sam Harper", 18},
    {"Store Card", qdfATCreditCard, 0, Role::Card, 4, 0, nullptr, "Harbor Retail Finance", "**** **** 7710",
     "Sam Harper", 22, "Harbor Department Store"},
    {"House", qdfATAsset, 250000, Role::Asset, 0, 0, nullptr, nullptr, nullptr, nullptr},
    {"Car", qdfATAsset, 18000, Role::Asset, 0, 0, nullptr, nullptr, nullptr, nullptr},
    {"Mortgage", qdfATLiability, 0, Role::Loan, 0, 0, nullptr, "Woodgrove Bank", "ML-20417-883", "Alex & Sam Harper"},
    {"Car Loan", qdfATLiability, 0, Role::Loan, 0, 0, nullptr, "Fabrikam Auto Finance", "AF-661904",
     "Alex Harper"},
    {"Student Loan", qdfATLiability, 0, Role::Loan, 0, 0, nullptr, "Lakeshore Student Loans", "SL-3098-2271",
     "Sam Harper"},
    {"Loan to Brother", qdfATCreditorRights, 0, Role::Lent, 0, 0, nullptr, nullptr, nullptr, nullptr},
    {"Garage Deposit", qdfATCreditorRights, 0, Role::Lent, 0, 0, nullptr, nullptr, nullptr, nullptr},
    {"Gift Cards", qdfATOther, 100, Role::GiftCards, 2, 0, nullptr, nullptr, nullptr, nullptr},
    {"Health Savings", qdfATOther, 800, Role::Health, 2, 1, "Main Checking", "Contoso Health Bank", "HSA-118204",
     "Alex Harper"},
    {"Brokerage", qdfATInvestment, 0, Role::Broker, 0, 0, nullptr, "Northgate Brokerage", "NB-4471093",
     "Alex Harper"},
    {"Retirement Fund", qdfATInvestment, 0, Role::Broker, 0, 0, nullptr, "Summit Retirement Services",
     "RF-5520931", "Sam Harper"},
};

const std::vector<std::pair<const char *, const char *>> kBrokerCash = {
    {"Brokerage", "Brokerage Cash"},
    {"Retirement Fund", "Retirement Cash"},
};

// Moves between the household's accounts as the money allows, at round amounts (what a card or
// a loan owes is paid as it is); those that kRecurring writes on fixed days to the cards, the
// loans and the investments are left to it in a book that holds it. Cash is drawn at the ATM
// (moveMoney), never more than a cash account holds at most, and the wallet besides on paydays
// (kRecurring).
const std::vector<TransferSpec> kTransfers = {
    {"Main Checking", "Emergency Savings", 50, 800, 8, 50},
    {"Main Checking", "Holiday Savings", 50, 300, 4, 50},
    {"Main Checking", "Visa Card", 100, 2500, 10},
    {"Joint Checking", "Master Card", 50, 1500, 6},
    {"Joint Checking", "Store Card", 20, 400, 3},
    {"Main Checking", "Mortgage", 900, 1400, 6},
    {"Main Checking", "Car Loan", 250, 450, 3},
    {"Joint Checking", "Student Loan", 100, 300, 2},
    {"Main Checking", "Wallet", 60, 300, 8, 20},
    {"Joint Checking", "Travel Cash", 60, 500, 1, 20},
    {"Main Checking", "Petty Cash", 60, 200, 1, 20},
    {"Emergency Savings", "Main Checking", 100, 1500, 2, 100},
    {"Money Market", "Main Checking", 200, 3000, 2, 100},
    {"Joint Checking", "Brokerage Cash", 500, 5000, 5, 100},
    {"Business Checking", "Retirement Cash", 300, 3000, 3, 100},
    {"Main Checking", "Loan to Brother", 100, 1000, 1, 100},
    {"Loan to Brother", "Joint Checking", 50, 500, 1, 50},
    {"Garage Deposit", "Main Checking", 100, 800, 1, 100},
    {"Main Checking", "Health Savings", 50, 400, 2, 50},
    {"Main Checking", "House", 1000, 8000, 1, 1000},   // the house is kept at a round value
    {"Business Checking", "Main Checking", 500, 4000, 4, 100},
    {"Brokerage Cash", "Money Market", 200, 4000, 1, 100},
    {"Holiday Savings", "Joint Checking", 200, 1500, 2, 100},
};

// The first words of the shops' names; a kind's payees take them in turn.
const std::vector<const char *> kPayeeFirst = {"Green", "Maple", "Harbor", "Summit", "River", "Oak", "Silver",
                                               "Cedar", "Pine", "Golden", "North", "Lake", "Willow", "Bayside"};

// 84 shops in all; the kinds that have more of them are where the household goes more often.
// Glasses and lenses come from the optician (kRecurring), not from a pharmacy or the doctor.
const std::vector<PayeeKind> kPayeeKinds = {
    {"Grocers", 12, 10, 90, false, 9, {{"Food", "Groceries", 1}}},
    {"Department Store", 14, 10, 150, true, 10,
     {{"Food", "Groceries", 30}, {"Household", "Furnishings", 12}, {"Clothing", "Casual", 15},
      {"Personal Care", "Cosmetics", 12}, {"Leisure", "Toys & Games", 10}, {"Pet Care", "Supplies", 8},
      {"Gifts", nullptr, 8}, {"Leisure", "Sports Goods", 5}}},
    {"Diner", 10, 12, 70, false, 10, {{"Food", "Dining Out", 1}}},
    {"Service Station", 8, 25, 85, false, 18, {{"Vehicles", "Gas/Petrol", 85}, {"Vehicles", "Maintenance", 15}}},
    {"Pharmacy", 7, 5, 60, true, 6,
     {{"Healthcare", "Prescriptions", 45}, {"Personal Care", "Cosmetics", 30}, {"Gifts", nullptr, 15}}},
    // A garden is bought for in its growing season, March to October.
    {"Hardware", 7, 8, 240, true, 5,
     {{"Household", "Maintenance", 45}, {"Household", "Home Improvements", 30},
      {"Hobbies", "Garden", 20, monthBits({3, 4, 5, 6, 7, 8, 9, 10})}, {"Household", "Security", 5}}},
    {"Outfitters", 6, 20, 160, true, 5,
     {{"Clothing", "Casual", 50}, {"Clothing", "Shoes", 25}, {"Clothing", "Ski Wear", 10, monthBits({11, 12, 1})},
      {"Leisure", "Sports Goods", 15}}},
    {"Books", 4, 8, 45, false, 4, {{"Leisure", "Books & Magazines", 75}, {"Education", "Books", 25}}},
    {"Pet Supplies", 4, 15, 80, false, 5, {{"Pet Care", "Food", 70}, {"Pet Care", "Supplies", 30}}},
    {"Cinema", 4, 12, 70, false, 4,
     {{"Leisure", "Films & Video Rentals", 60}, {"Leisure", "Theatre , concerts, etc", 40}}},
    {"Medical Center", 4, 40, 240, false, 3, {{"Healthcare", "Doctor/Physician", 1}}, true, true},
    {"Furniture", 4, 80, 900, false, 1, {{"Household", "Furnishings", 1}}, true},
};

// Income besides the payroll: the side business's clients, and now and then a gift.
const std::vector<PayeeRows> kIncomeSources = {
    {"Alder & Finch Architects", "Side Business", "Consulting", 250, 900, 30, true},
    {"Meadowlark Studio", "Side Business", "Consulting", 150, 600, 20, true},
    {"Craftway Online Market", "Side Business", "Sales", 20, 240, 25, true},
    {"Riverside Press", "Side Business", "Royalties", 40, 350, 10, true},
    {"Grandma Rose", "Other Income", "Gifts Received", 25, 150, 5, false},
};

// What the side business buys: its supplies and equipment, its advertising, the market's fees.
const std::vector<PayeeRows> kBusinessCosts = {
    {"Papercraft Supplies", "Business Costs", "Supplies", 15, 140, 50},
    {"Craftway Online Market", "Business Costs", "Fees", 5, 45, 25},
    {"Brightline Ads", "Business Costs", "Marketing", 20, 120, 15},
    {"Summit Office Store", "Business Costs", "Equipment", 40, 400, 10},
};

// Checking keeps one to two months of what it pays out: at the month's end the joint account
// passes what it holds beyond that to the main one, which passes its own surplus to the money
// market, and once that holds enough, to the brokerage to be invested. The joint account keeps a
// little more than a month's: when the 1st is no working day its pay of the 1st reaches it on the
// month's last working day and goes on with the surplus, and the next month has one pay less. The
// business passes its profit to the family's checking once it has gathered some.
const std::vector<SweepSpec> kSweeps = {
    {"Business Checking", "Main Checking", 1000, 3000, false},
    {"Joint Checking", "Main Checking", 4500, 4600, true},
    {"Main Checking", "Money Market", 10000, 10500, true, 22000},
    {"Main Checking", "Brokerage Cash", 10000, 10500, true},
};

// What a planned household's shopping may spend on a category in a month besides what recurs
// (the weekly shop): the family eats for a family of five, every month.
const std::vector<std::pair<const char *, int>> kMonthlyAllowances = {{"Food", 650}};

// The summer holiday by the lake begins the day its travel is paid (kRecurring); the winter one,
// in February, is a week's skiing at a lodge paid for on the first day.
const std::vector<TripSpec> kTrips = {
    {"Summer holiday", 7, 10, 14, 400, "Holiday Savings", "Travel Cash", "Visa Card", "Summer",
     {"Rittenhouse Avenue", "Bayfield", "Wisconsin", "54814", "715"},
     {{"Bayfield Harbor Grill", "Food", "Dining Out", 30, 95, 4},
      {"Northern Lights Cafe", "Food", "Dining Out", 12, 45, 5},
      {"Lakeshore Market", "Food", "Groceries", 15, 80, 4},
      {"Bayfield Fuel Stop", "Vehicles", "Gas/Petrol", 30, 75, 2},
      {"Apostle Islands Cruises", "Holidays", "Travel", 60, 180, 1},
      {"Island Gift Shop", "Gifts", nullptr, 8, 40, 1},
      {"Bayfield Picture House", "Leisure", "Films & Video Rentals", 25, 60, 1}},
     {}},
    {"Winter holiday", 2, 14, 7, 300, "Holiday Savings", "Travel Cash", "Visa Card", "Winter",
     {"Ski Hill Road", "Lutsen", "Minnesota", "55612", "218"},
     {{"Moose Mountain Lifts", "Leisure", "Sporting Events", 90, 240, 3},
      {"Trailside Ski Rental", "Leisure", "Sporting Events", 40, 120, 1},
      {"Caribou Grill", "Food", "Dining Out", 30, 95, 4},
      {"Lutsen General Store", "Food", "Groceries", 15, 70, 3},
      {"North Shore Fuel", "Vehicles", "Gas/Petrol", 30, 70, 1}},
     {{"Lutsen Mountain Lodge", "Holidays", "Accommodation", 780, 960, 1}}},
};

// The house gains a little value each year, a gain on the household's largest investment; the car
// loses about a sixth of its value, a cost of keeping it.
const std::vector<ValuationSpec> kValuations = {
    {"House", 1, 2, 250, 1000, "Yearly revaluation", "Investment Income", "Capital Gains"},
    {"Car", 1, 2, -1600, 100, "Yearly depreciation", "Vehicles", "Depreciation"},
};

const HouseSpec kHouse = {"House", "Oakridge Kitchen Fitters", "Kitchen renovation", "Main Checking", "Money Market",
                          8000, 0.5, "Kitchen"};

// What is done in person in town waits while the family is away; a till and what is charged by
// itself take no paper check; the cleaner, the childminder, the teacher, the vet, the dentist, the
// optician and the garage see the family by appointment, on working days.
const std::vector<PayeeHabit> kPayeeHabits = {
    {"Fresh Market", true, false},               {"Corner Bakery", true, false},
    {"Hair Studio", true, false},                {"Bright Horizons Childcare", true, true, true},
    {"House Cleaning Co", true, true, true},     {"Piano Teacher", true, true, true},
    {"Pet Clinic", true, true, true},            {"Fresh Pharmacy", true, false},
    {"Bright Smile Dental", true, true, true},   {"Clearview Opticians", true, true, true},
    {"Quick Lube Garage", true, true, true},     {"Software House", false, false},
    {"Woodgrove Bank", false, false},
};

const std::vector<DebtSpec> kDebts = {
    {"Mortgage", "Woodgrove Bank", 180000, 425, "Household", "Mortgage Interest"},
    {"Car Loan", "Fabrikam Auto Finance", 12000, 590, "Vehicles", "Payment Interest"},
    {"Student Loan", "Lakeshore Student Loans", 6000, 450, "Loan", "Loan Interest"},
    {"Loan to Brother", "Chris Harper", 3000, 0, nullptr, nullptr, 100, "Joint Checking"},
    {"Garage Deposit", "Oakwood Lettings", 1500, 0, nullptr, nullptr},
};

// People, and the children's allowance, which have no address, telephone or account number.
const std::vector<const char *> kPeople = {"Grandma Rose", "Chris Harper", "Kids' Allowance"};

// In the order a sparse book keeps them: the payroll and the mortgage first. Fees are whole
// amounts (lessons, cleaning, the allowance); what is bought has a price.
const std::vector<RecurringSpec> kRecurring = {
    {"Northwind Traders", qdfTTIncrease, "Main Checking", nullptr, "Wages & Salary", "Net Pay", qdfFTBiweekly, 1, 5,
     0, 287415, Recurs::YearlyRaise, true, 0},
    {"Woodgrove Bank", qdfTTTransfer, "Main Checking", "Mortgage", nullptr, nullptr, qdfFTMonthly, 1, 1, 1, 118745,
     Recurs::LoanPayment, true, 0},
    {"Springfield Power", qdfTTDecrease, "Main Checking", nullptr, "Bills", "Electricity", qdfFTMonthly, 1, 12, 1,
     9240, Recurs::Cooling, true, 0},
    {"Contoso Consulting", qdfTTIncrease, "Joint Checking", nullptr, "Wages & Salary", "Net Pay", qdfFTSemimonthly, 1,
     1, 1, 196250, Recurs::YearlyRaise, true, 0},
    {nullptr, qdfTTTransfer, "Main Checking", "Visa Card", nullptr, nullptr, qdfFTMonthly, 1, 6, 1, 90000,
     Recurs::CardBalance, true, 0},
    {"Fabrikam Auto Finance", qdfTTTransfer, "Main Checking", "Car Loan", nullptr, nullptr, qdfFTMonthly, 1, 20, 1,
     36500, Recurs::LoanPayment, true, 0},
    {"Lakeshore Student Loans", qdfTTTransfer, "Joint Checking", "Student Loan", nullptr, nullptr, qdfFTMonthly, 1,
     25, 1, 15000, Recurs::LoanPayment, true, 0},
    {"Springfield Gas Co", qdfTTDecrease, "Main Checking", nullptr, "Bills", "Gas or Fuel Oil", qdfFTMonthly, 1, 18, 1,
     6800, Recurs::Heating, true, 0},
    {"City Water Works", qdfTTDecrease, "Main Checking", nullptr, "Bills", "Water & Sewage", qdfFTMonthly, 1, 22, 1,
     4130, Recurs::Watering, true, 0},
    {"Lakeside Telephone", qdfTTDecrease, "Main Checking", nullptr, "Bills", "Telephone", qdfFTMonthly, 1, 8, 1, 5499,
     Recurs::Steady, true, 0},
    {"StarView Cable", qdfTTDecrease, "Main Checking", nullptr, "Bills", "Cable/Satellite/Pay TV", qdfFTMonthly, 1, 14,
     1, 7999, Recurs::Steady, true, 0},
    {"Evergreen Insurance", qdfTTDecrease, "Main Checking", nullptr, "Insurance", "Health", qdfFTMonthly, 1, 1, 1,
     21430, Recurs::Steady, true, 0},
    {nullptr, qdfTTTransfer, "Joint Checking", "Master Card", nullptr, nullptr, qdfFTMonthly, 1, 10, 1, 40000,
     Recurs::CardBalance, false, 0},
    {nullptr, qdfTTTransfer, "Joint Checking", "Store Card", nullptr, nullptr, qdfFTMonthly, 1, 16, 1, 10000,
     Recurs::CardBalance, false, 0},
    {"Bright Horizons Childcare", qdfTTDecrease, "Main Checking", nullptr, "Childcare", "After School", qdfFTBiweekly,
     1, 1, 0, 34500, Recurs::Steady, true, 0},
    {"Springfield Waste", qdfTTDecrease, "Joint Checking", nullptr, "Bills", "Refuse Collection", qdfFTMonthly, 1, 3,
     1, 2850, Recurs::Steady, true, 0},
    {"Streamline Video", qdfTTDecrease, "Visa Card", nullptr, "Subscriptions", "Streaming", qdfFTMonthly, 1, 9, 1,
     1549, Recurs::Steady, true, 0},
    {"City Fitness Club", qdfTTDecrease, "Visa Card", nullptr, "Leisure", "Sporting Events", qdfFTMonthly, 1, 5, 1,
     5800, Recurs::Steady, true, 0},
    {nullptr, qdfTTTransfer, "Main Checking", "Brokerage Cash", nullptr, nullptr, qdfFTMonthly, 1, 1, 1, 50000,
     Recurs::Steady, true, 0},
    {"Woodgrove Bank", qdfTTIncrease, "Emergency Savings", nullptr, "Investment Income", "Interest", qdfFTMonthly, 1,
     31, 1, 180, Recurs::Interest, false, 0},
    {"Tailwind Money Fund", qdfTTIncrease, "Money Market", nullptr, "Investment Income", "Interest", qdfFTMonthly, 1,
     31, 1, 210, Recurs::Interest, false, 0},
    {"County Tax Office", qdfTTDecrease, "Main Checking", nullptr, "Taxes", "Real Estate Taxes", qdfFTQuarterly, 1, 15,
     1, 81200, Recurs::Steady, true, 0},
    {nullptr, qdfTTTransfer, "Main Checking", "Retirement Cash", nullptr, nullptr, qdfFTQuarterly, 1, 28, 3,
     150000, Recurs::Steady, true, 0},
    {"Metro Transit", qdfTTDecrease, "Master Card", nullptr, "Job Expense", "Non-Reimbursed", qdfFTMonthly, 1, 4, 1,
     7500, Recurs::Steady, true, 0},
    // The weekly shop on Saturdays, the children's allowance on Sundays, the cleaner every other
    // Wednesday; money put aside on paydays, and the wallet filled up to 300 at the ATM.
    {"Fresh Market", qdfTTDecrease, "Joint Checking", nullptr, "Food", "Groceries", qdfFTWeekly, 1, 6, 0, 20000,
     Recurs::Varying, true, 0},
    {"Kids' Allowance", qdfTTDecrease, "Wallet", nullptr, "Miscellaneous", "Allowance", qdfFTWeekly, 1, 7, 0, 1500,
     Recurs::Steady, true, 0},
    {"House Cleaning Co", qdfTTDecrease, "Joint Checking", nullptr, "Household", "Maintenance", qdfFTWeekly, 2, 3, 0,
     9000, Recurs::Steady, true, 0},
    {nullptr, qdfTTTransfer, "Main Checking", "Emergency Savings", nullptr, nullptr, qdfFTBiweekly, 1, 5, 0, 10000,
     Recurs::Steady, true, 0},
    {nullptr, qdfTTTransfer, "Main Checking", "Wallet", nullptr, nullptr, qdfFTBiweekly, 1, 5, 0, 30000,
     Recurs::TopUp, true, 0},
    {nullptr, qdfTTTransfer, "Joint Checking", "Holiday Savings", nullptr, nullptr, qdfFTSemimonthly, 1, 1, 0, 9000,
     Recurs::Steady, true, 0},
    {"Corner Bakery", qdfTTDecrease, "Wallet", nullptr, "Food", "Groceries", qdfFTDaily, 4, 1, 0, 680, Recurs::Steady,
     true, 0},
    {"Piano Teacher", qdfTTDecrease, "Main Checking", nullptr, "Education", "Piano Lessons", qdfFTEveryFourWeeks, 1, 2,
     0, 16000, Recurs::Steady, true, 10},
    {"Fresh Pharmacy", qdfTTDecrease, "Health Savings", nullptr, "Healthcare", "Prescriptions", qdfFTEveryFourWeeks, 1,
     4, 0, 1840, Recurs::Steady, true, 0},
    {nullptr, qdfTTTransfer, "Main Checking", "Health Savings", nullptr, nullptr, qdfFTEveryFourWeeks, 1, 1, 0, 4000,
     Recurs::Steady, true, 0},
    {"Daily Herald", qdfTTDecrease, "Master Card", nullptr, "Leisure", "Newpaper", qdfFTEveryFourWeeks, 1, 1, 0, 1600,
     Recurs::Steady, true, 0},
    {"Software House", qdfTTDecrease, "Business Checking", nullptr, "Subscriptions", "Software", qdfFTMonthly, 2, 2, 1,
     2499, Recurs::Steady, true, 0},
    {"Hair Studio", qdfTTDecrease, "Wallet", nullptr, "Personal Care", "Hair", qdfFTBimonthly, 1, 12, 1, 4500,
     Recurs::Steady, true, 0},
    {"Pet Clinic", qdfTTDecrease, "Visa Card", nullptr, "Pet Care", "Vet's Bills", qdfFTBimonthly, 1, 20, 2, 8500,
     Recurs::Steady, true, 0},
    {"Woodgrove Bank", qdfTTDecrease, "Main Checking", nullptr, "Bank Charges", "Service Charge", qdfFTQuarterly, 1, 25,
     3, 1200, Recurs::Steady, true, 0},
    {"Northwind Traders", qdfTTIncrease, "Main Checking", nullptr, "Wages & Salary", "Bonus", qdfFTQuarterly, 1, 20, 3,
     100000, Recurs::Varying, true, 0},
    {"Clean Air Heating", qdfTTDecrease, "Main Checking", nullptr, "Household", "Maintenance", qdfFTEveryFourMonths, 1,
     10, 2, 12000, Recurs::Steady, true, 0},
    {"Book Club", qdfTTDecrease, "Visa Card", nullptr, "Leisure", "Books & Magazines", qdfFTEveryFourMonths, 1, 15, 1,
     3600, Recurs::Steady, true, 0},
    {"Evergreen Insurance", qdfTTDecrease, "Main Checking", nullptr, "Insurance", "Vehicles", qdfFTSemiannually, 1, 5,
     3, 48000, Recurs::Steady, true, 0},
    {"Bright Smile Dental", qdfTTDecrease, "Health Savings", nullptr, "Healthcare", "Dental", qdfFTSemiannually, 1, 18,
     4, 12000, Recurs::Steady, true, 0},
    {"Quick Lube Garage", qdfTTDecrease, "Master Card", nullptr, "Vehicles", "Maintenance", qdfFTSemiannually, 1, 9, 5,
     7995, Recurs::Steady, true, 0},
    {"Springfield School District", qdfTTDecrease, "Main Checking", nullptr, "Education", "Fees", qdfFTSemiannually, 1,
     20, 2, 15000, Recurs::Steady, true, 0},
    {"Evergreen Insurance", qdfTTDecrease, "Main Checking", nullptr, "Insurance", "Home and Contents", qdfFTAnnually, 1,
     1, 9, 84000, Recurs::Steady, true, 0},
    {"Motor Vehicle Office", qdfTTDecrease, "Main Checking", nullptr, "Taxes", "Other Taxes", qdfFTAnnually, 1, 15, 4,
     21000, Recurs::Steady, true, 0},
    {"Lakeside Travel", qdfTTDecrease, "Joint Checking", nullptr, "Holidays", "Travel", qdfFTAnnually, 1, 10, 7, 160000,
     Recurs::Steady, true, 0, "Holiday Savings", "Summer holiday"},
    {"Revenue Service", qdfTTDecrease, "Main Checking", nullptr, "Taxes", "Income Tax", qdfFTAnnually, 1, 15, 4,
     240000, Recurs::Varying, true, 0, "Money Market", "Income tax on the side business"},
    {"Youth Soccer League", qdfTTDecrease, "Joint Checking", nullptr, "Leisure", "Sporting Events", qdfFTAnnually, 1,
     25, 8, 18000, Recurs::Steady, true, 0},
    {"Clearview Opticians", qdfTTDecrease, "Health Savings", nullptr, "Healthcare", "Eyecare", qdfFTBiannually, 1, 14,
     9, 32000, Recurs::Steady, true, 0},
    {"Evergreen Insurance", qdfTTDecrease, "Main Checking", nullptr, "Insurance", "Life", qdfFTBiannually, 1, 1, 3,
     56000, Recurs::Steady, true, 0},
    // The side business's steady client; the employer's share of the health savings; the car's
    // repair each autumn, paid from the emergency savings.
    {"Alder & Finch Architects", qdfTTIncrease, "Business Checking", nullptr, "Side Business", "Consulting",
     qdfFTMonthly, 1, 25, 1, 50000, Recurs::Steady, false, 0},
    {"Northwind Traders", qdfTTIncrease, "Health Savings", nullptr, "Wages & Salary", "Employer Contributions",
     qdfFTMonthly, 1, 15, 1, 5000, Recurs::Steady, false, 0},
    {"Quick Lube Garage", qdfTTDecrease, "Main Checking", nullptr, "Vehicles", "Maintenance", qdfFTAnnually, 1, 9, 10,
     110000, Recurs::Varying, false, 0, "Emergency Savings", "Car repair"},
    // Contact lenses from the optician three times a year, besides the glasses every two years.
    {"Clearview Opticians", qdfTTDecrease, "Health Savings", nullptr, "Healthcare", "Eyecare", qdfFTEveryFourMonths, 1,
     3, 3, 8500, Recurs::Steady, false, 0},
};

// The planned household's cleaner comes every other Wednesday, its software is paid every two
// months, and its bread is fetched on Wednesdays (the market on Saturdays brings the weekend's).
const std::vector<HouseholdTiming> kHouseholdTimings = {
    {"House Cleaning Co", qdfFTBiweekly, 3},
    {"Software House", qdfFTBimonthly, 2},
    {"Corner Bakery", qdfFTWeekly, 3},
};

const std::vector<PayeeAddress> kStreets = {
    {"Main Street", "Springfield", "Illinois", "62701", "217"},
    {"Oak Avenue", "Springfield", "Illinois", "62702", "217"},
    {"Market Square", "Springfield", "Illinois", "62703", "217"},
    {"Lake Road", "Chatham", "Illinois", "62629", "217"},
    {"Harbor Drive", "Decatur", "Illinois", "62521", "217"},
    {"River Street", "Peoria", "Illinois", "61602", "309"},
    {"Commerce Parkway", "Bloomington", "Illinois", "61701", "309"},
    {"Wacker Drive", "Chicago", "Illinois", "60601", "312"},
};

// Added to the default categories that every new file has.
const std::vector<CategorySpec> kOwnCategories = {
    {"Side Business", qdfCTIncome, {"Consulting", "Sales", "Royalties"}},
    {"Business Costs", qdfCTExpense, {"Supplies", "Equipment", "Marketing", "Fees"}},
    {"Hobbies", qdfCTExpense, {"Photography", "Garden", "Music"}},
    {"Subscriptions", qdfCTExpense, {"Streaming", "Software", "Magazines"}},
    {"Vehicles", qdfCTExpense, {"Depreciation"}},   // the car's loss of value (a default category)
};

// The first classification marks whom a transaction was for, the second what it was part of.
const std::vector<ClassificationSpec> kClassifications = {
    {"Family Member",
     {{"Parents", {"Dad", "Mum"}}, {"Children", {"Emma", "Noah", "Lily"}}, {"Grandparents", {}}, {"Pets", {}}}},
    {"Project",
     {{"Home Renovation", {"Kitchen", "Bathroom", "Garden"}},
      {"Holiday Trips", {"Summer", "Winter"}},
      {"Side Business", {"Equipment", "Marketing"}},
      {"Wedding Anniversary", {}}}},
};

namespace {

const unsigned kJune = monthBits({6});
const unsigned kSummer = monthBits({6, 7, 8});
const unsigned kWinter = monthBits({12, 1, 2});
const unsigned kBetweenSeasons = monthBits({3, 4, 5, 9, 10, 11});

std::vector<Tag> joined(std::vector<Tag> first, const std::vector<Tag> &second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

const std::vector<Tag> kParents = {{"Parents", "Dad", 2}, {"Parents", "Mum", 2}, {"Parents", nullptr, 1}};
const std::vector<Tag> kChildren = {
    {"Children", "Emma", 2}, {"Children", "Noah", 2}, {"Children", "Lily", 2}, {"Children", nullptr, 1}};
const std::vector<Tag> kAnyone = joined(kParents, kChildren);
const std::vector<Tag> kAnniversary = {{"Wedding Anniversary", nullptr, 1}};

}  // namespace

// Whom each earning and spending was for, and what it was part of: the wages their earner, the
// children's lessons, clothes and childcare a child, the pets' food the pets, the side business's
// income and software the side business, a holiday its trip in its season, the anniversary's
// dinner and present in June. Bills, groceries, fuel and the like are the whole household's and
// carry no item.
const std::vector<Purpose> kPurposes = {
    {"Northwind Traders", "Wages & Salary", nullptr, 100, {{"Parents", "Dad", 1}}, 0, {}},
    {"Contoso Consulting", "Wages & Salary", nullptr, 100, {{"Parents", "Mum", 1}}, 0, {}},
    {nullptr, "Side Business", nullptr, 0, {}, 100, {{"Side Business", nullptr, 1}}},
    {"Software House", "Subscriptions", "Software", 0, {}, 100, {{"Side Business", "Equipment", 1}}},
    {nullptr, "Business Costs", "Equipment", 0, {}, 100, {{"Side Business", "Equipment", 1}}},
    {nullptr, "Business Costs", "Marketing", 0, {}, 100, {{"Side Business", "Marketing", 1}}},
    {nullptr, "Business Costs", nullptr, 0, {}, 100, {{"Side Business", nullptr, 1}}},
    {"Piano Teacher", "Education", "Piano Lessons", 100, {{"Children", "Emma", 1}}, 0, {}},
    {"Kids' Allowance", "Miscellaneous", "Allowance", 100, {{"Children", nullptr, 1}}, 0, {}},
    {"Youth Soccer League", "Leisure", "Sporting Events", 100, {{"Children", "Noah", 1}}, 0, {}},
    {"City Fitness Club", "Leisure", "Sporting Events", 100, {{"Parents", nullptr, 1}}, 0, {}},
    {"Springfield School District", "Education", "Fees", 100, {{"Children", nullptr, 1}}, 0, {}},
    {nullptr, "Childcare", nullptr, 100, {{"Children", nullptr, 1}}, 0, {}},
    {nullptr, "Education", nullptr, 80, kChildren, 0, {}},
    {nullptr, "Leisure", "Toys & Games", 80, kChildren, 0, {}},
    {nullptr, "Leisure", "Sports Goods", 60, kAnyone, 0, {}},
    {nullptr, "Clothing", "Ski Wear", 70, kAnyone, 100, {{"Holiday Trips", "Winter", 1}}},
    {nullptr, "Clothing", "Dry Cleaning", 70, kParents, 0, {}},
    {nullptr, "Clothing", nullptr, 70, kAnyone, 0, {}},
    {nullptr, "Personal Care", "Cosmetics", 70, {{"Parents", "Mum", 1}}, 0, {}},
    {nullptr, "Personal Care", "Hair", 60, kAnyone, 0, {}},
    {nullptr, "Healthcare", nullptr, 60, kAnyone, 0, {}},
    {nullptr, "Insurance", "Life", 100, {{"Parents", nullptr, 1}}, 0, {}},
    {nullptr, "Job Expense", nullptr, 100, {{"Parents", "Mum", 1}}, 0, {}},
    {nullptr, "Pet Care", nullptr, 100, {{"Pets", nullptr, 1}}, 0, {}},
    {nullptr, "Gifts", nullptr, 0, {}, 100, kAnniversary, kJune},
    {nullptr, "Gifts", nullptr, 70,
     {{"Grandparents", nullptr, 3}, {"Children", "Emma", 1}, {"Children", "Noah", 1}, {"Children", "Lily", 1}}, 0, {}},
    {nullptr, "Food", "Dining Out", 0, {}, 40, kAnniversary, kJune},
    {nullptr, "Leisure", "Theatre , concerts, etc", 0, {}, 60, kAnniversary, kJune},
    {nullptr, "Other Income", "Gifts Received", 100, {{"Children", nullptr, 1}}, 0, {}},
    {nullptr, "Holidays", nullptr, 0, {}, 100,
     {{"Holiday Trips", "Summer", 1, kSummer}, {"Holiday Trips", "Winter", 1, kWinter},
      {"Holiday Trips", nullptr, 1, kBetweenSeasons}}},
    {nullptr, "Household", "Home Improvements", 0, {}, 80,
     {{"Home Renovation", "Kitchen", 2}, {"Home Renovation", "Bathroom", 2}, {"Home Renovation", nullptr, 1}}},
    {nullptr, "Household", "Furnishings", 0, {}, 30, {{"Home Renovation", "Kitchen", 1}, {"Home Renovation", nullptr, 1}}},
    {nullptr, "Hobbies", "Garden", 0, {}, 60, {{"Home Renovation", "Garden", 1}}},
};

// A year's dividends, in basis points of the holding's value: none for some growth shares, a few
// percent for the utilities, the bank and the funds. The retirement fund holds the funds and a
// few steady payers, the brokerage the rest.
const std::vector<SecuritySpec> kSecurities = {
    {"Northwind Industries", "NWI", 0, 180, "Brokerage"},
    {"Contoso Power", "CTP", 0, 390, "Retirement Fund"},
    {"Fabrikam Steel", "FBS", 0, 240, "Brokerage"},
    {"Tailspin Air", "TSA", 0, 0, "Brokerage"},
    {"Litware Systems", "LWS", 0, 60, "Brokerage"},
    {"Adatum Pharma", "ADP", 0, 270, "Brokerage"},
    {"Proseware Media", "PRM", 0, 120, "Brokerage"},
    {"Woodgrove Bank", "WGB", 0, 340, "Retirement Fund"},
    {"Lucerne Foods", "LCF", 0, 290, "Brokerage"},
    {"Margie Travel", "MGT", 0, 0, "Brokerage"},
    {"Trey Research", "TRR", 0, 0, "Brokerage"},
    {"Wingtip Toys", "WTT", 0, 150, "Brokerage"},
    {"Alpine Ski House", "ASH", 0, 210, "Brokerage"},
    {"Coho Vineyard", "CHV", 0, 260, "Brokerage"},
    {"Fourth Coffee", "FTC", 0, 190, "Brokerage"},
    {"Humongous Insurance", "HMI", 0, 310, "Retirement Fund"},
    {"Blue Yonder Rail", "BYR", 0, 230, "Brokerage"},
    {"Graphic Design Fund", "GDF", 9, 140, "Retirement Fund"},
    {"City Power and Light", "CPL", 9, 420, "Retirement Fund"},
    {"Global Index Fund", "GIF", 9, 190, "Retirement Fund"},
};

const std::vector<std::pair<int, double>> kShareSplits = {{0, 0.30}, {5, 0.55}, {11, 0.80}};

// Paid once, soon after the book's last day; what recurs is scheduled from kRecurring.
const std::vector<OneOffSpec> kOneOffs = {
    {"Revenue Service", qdfTTDecrease, "Main Checking", "Taxes", "Income Tax", 800, 1500},
    {"Harbor Dental Care", qdfTTDecrease, "Visa Card", "Healthcare", "Dental", 120, 300},
    {"Lakeside Travel", qdfTTDecrease, "Visa Card", "Holidays", "Accommodation", 600, 1500},
};
